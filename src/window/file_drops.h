#pragma once

// Statistics files dropped on a window: a drag that brings a local file is taken, any other
// is refused, and the file is handed on once the drop has ended.

#include <QObject>
#include <functional>
#include <string>

class QWidget;

namespace tolvan::window {

class FileDrops final : public QObject {
  public:
    // Takes the drags of `window` (which parents it) and hands each dropped file, by its full
    // name, to `open`.
    FileDrops(QWidget& window, std::function<void(const std::string& fileName)> open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const std::string&)> open_;
};

}  // namespace tolvan::window
