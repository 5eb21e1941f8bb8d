/*
 * Finds the shown names that contain a typed text by searching case-folded copies, where
 * folded_[i] belongs to shown_[i].
 */
#include "window_history/name_finder.h"

#include <set>
#include <string_view>

#include "window_parts/utf8_text.h"

namespace tolvan::window {

QString NameFinder::Folded(const QString& text) {
    return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

void NameFinder::SetNames(const std::vector<history::NameShown>& names) {
    shown_.clear();
    folded_.clear();
    std::set<std::string_view> seen;
    for (const history::NameShown& name : names) {
        // Several names may show as the same one; the first is taken. The views in the set point
        // into `names`, which stays unchanged meanwhile.
        if (!seen.insert(name.shown).second) continue;
        shown_.push_back(name.shown);
        folded_.push_back(Folded(Utf8(name.shown)));
    }
}

std::vector<std::string> NameFinder::Find(const QString& typed) const {
    std::vector<std::string> found;
    const QString part = Folded(typed.trimmed());
    // Each string contains the empty one, so blank input would find all names.
    if (part.isEmpty()) return found;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (folded_[i].contains(part)) found.push_back(shown_[i]);
    }
    return found;
}

}  // namespace tolvan::window
