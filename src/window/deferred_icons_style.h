#pragma once

#include <QProxyStyle>

namespace tolvan::window {

// The application's own style, except that the standard icons a control takes when it is
// made but shows only now and then (the menu bar's arrow for menus that do not fit, a name
// field's clear button while it is empty) are read when first drawn. Reading one goes through
// the icon theme's folders and Qt's image readers, which load every image plugin installed,
// and that would happen before the window's first paint.
class DeferredIconsStyle final : public QProxyStyle {
  public:
    // Over `base`, which it then owns; over the application's default style without.
    explicit DeferredIconsStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace tolvan::window
