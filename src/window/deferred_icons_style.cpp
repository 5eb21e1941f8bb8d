#include "window/deferred_icons_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>
#include <optional>

namespace tolvan::window {

namespace {

// Stands for one of the style's standard icons and asks the style for it the first time it
// is drawn or measured, with what the control's option said then (a clear button's icon
// faces the way the text runs).
class DeferredIcon final : public QIconEngine {
  public:
    DeferredIcon(QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option)
        : style_(style), which_(which) {
        if (option != nullptr) {
            option_ = *option;
            option_->styleObject = nullptr;  // the control may be gone by the first paint
        }
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Real().availableSizes(mode, state);
    }
    // Asked when the icon is set on a control: answered without reading the icon.
    bool isNull() override { return real_ ? real_->isNull() : style_.isNull(); }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }
    QString key() const override { return QStringLiteral("DeferredIcon"); }

  private:
    QIcon& Real() {
        if (!real_) {
            // A style replaced since gives no icon rather than one of a style that is gone.
            real_ = style_ ? style_->standardIcon(which_, option_ ? &*option_ : nullptr) : QIcon();
        }
        return *real_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    std::optional<QStyleOption> option_;
    std::optional<QIcon> real_;
};

}  // namespace

QIcon DeferredIconsStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                       const QWidget* widget) const {
    const bool arrow = option == nullptr && (standardIcon == SP_ToolBarHorizontalExtensionButton ||
                                             standardIcon == SP_ToolBarVerticalExtensionButton);
    if (arrow || standardIcon == SP_LineEditClearButton) {
        return QIcon(new DeferredIcon(baseStyle(), standardIcon, option));
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

}  // namespace tolvan::window
