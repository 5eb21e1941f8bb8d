/*
 * Each operation goes straight to the same operation of files_, which is bound at construction to
 * the object's own local_ or to a file system handed in. An override is therefore met only by
 * calls made through this object, not by calls that files_ makes to itself. Over FakeFileSystem,
 * for example, an overridden ReadText leaves ReadBytes as it was, since the fake's ReadBytes calls
 * the fake's own ReadText.
 */
#pragma once

// The files of the machine, or of another file system, passed through unchanged: a test's
// own file system derives from it and changes only the operations its case is about.

#include <string>
#include <string_view>
#include <vector>

#include "platform/history_files.h"
#include "platform/local_file_system.h"

namespace tolvan::test_support {

class ForwardingFiles : public platform::AllFiles {
  public:
    // The machine's own files.
    ForwardingFiles() : files_(local_) {}
    // Only a reference is kept, so the given file system must outlive this object.
    explicit ForwardingFiles(const platform::AllFiles& files) : files_(files) {}

    [[nodiscard]] bool Exists(const std::string& name) const override {
        return files_.Exists(name);
    }
    [[nodiscard]] std::vector<std::string> ListTxt(const std::string& folder) const override {
        return files_.ListTxt(folder);
    }
    [[nodiscard]] platform::ReadOutcome ReadText(const std::string& name) const override {
        return files_.ReadText(name);
    }
    // The sink is handed on as it is, so an override that changes lines must pass a sink of its
    // own.
    [[nodiscard]] platform::StreamOutcome StreamLines(const std::string& name,
                                                      platform::LineSink& sink) const override {
        return files_.StreamLines(name, sink);
    }
    [[nodiscard]] platform::WriteOutcome WriteBytes(const std::string& name,
                                                    std::string_view bytes) const override {
        return files_.WriteBytes(name, bytes);
    }
    [[nodiscard]] platform::BytesOutcome ReadBytes(const std::string& name) const override {
        return files_.ReadBytes(name);
    }
    [[nodiscard]] bool IsFolder(const std::string& name) const override {
        return files_.IsFolder(name);
    }
    void WalkTxtTree(const std::string& folder, platform::TreeSink& sink) const override {
        files_.WalkTxtTree(folder, sink);
    }
    [[nodiscard]] platform::WriteOutcome CreateFolders(const std::string& folder) const override {
        return files_.CreateFolders(folder);
    }
    // Forwarded as one operation: overriding WriteBytes or RemoveFile to fail does not make a move
    // fail.
    [[nodiscard]] platform::WriteOutcome MoveFile(const std::string& from,
                                                  const std::string& to) const override {
        return files_.MoveFile(from, to);
    }
    [[nodiscard]] platform::WriteOutcome RemoveFile(const std::string& name) const override {
        return files_.RemoveFile(name);
    }

  private:
    platform::LocalFileSystem local_;  // before files_, which may name it
    // Const is enough for writes too, because the operations are const members.
    const platform::AllFiles& files_;
};

}  // namespace tolvan::test_support
