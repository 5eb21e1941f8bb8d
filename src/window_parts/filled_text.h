#pragma once

// The windows' texts pass through Qt's translation (tr(), or QCoreApplication::translate with
// a context), so that a translation can follow. The toolkit and the core take UTF-8 in
// std::string, and a file's name there may hold bytes that are not UTF-8: such names are put
// into a translated text as bytes, never through a QString.

#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tolvan::window {

// The translated text as UTF-8, with each of its "%1" to "%9" replaced by that argument's
// bytes; a marker without its argument stays as it is, and an argument's own "%1" is left
// alone.
[[nodiscard]] std::string Filled(const QString& translated,
                                 std::initializer_list<std::string_view> args = {});

}  // namespace tolvan::window
