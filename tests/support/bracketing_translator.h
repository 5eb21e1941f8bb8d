#pragma once

// A translation for tests: every text of the program's own contexts comes out as itself
// between brackets, so a test sees which texts passed through Qt's translation. Qt's own
// texts are left alone.

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace tolvan::test_support {

class BracketingTranslator final : public QTranslator {
  public:
    [[nodiscard]] bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        const QString name = QString::fromLatin1(context);
        const bool ours =
            name.startsWith(QStringLiteral("tolvan::")) || name == QStringLiteral("MainMenu") ||
            name == QStringLiteral("AboutText") || name == QStringLiteral("ChartImage") ||
            name == QStringLiteral("FigureName");
        if (!ours) return {};
        return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
    }
};

// Installed for the life of the object.
class InstalledTranslation {
  public:
    InstalledTranslation() { QCoreApplication::installTranslator(&translator_); }
    ~InstalledTranslation() { QCoreApplication::removeTranslator(&translator_); }
    InstalledTranslation(const InstalledTranslation&) = delete;
    InstalledTranslation& operator=(const InstalledTranslation&) = delete;

  private:
    BracketingTranslator translator_;
};

}  // namespace tolvan::test_support
