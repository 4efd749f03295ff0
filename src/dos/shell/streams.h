// Where a command's standard input comes from and its output goes to.
//
// A command line's redirections pick one stream each: the console (the
// shell's console hooks), a host file (owned fd, buffered), NUL, or a
// buffer that carries one stage's output to the next stage of a pipe.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dos {

class OutStream {
 public:
  virtual ~OutStream() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() {}
  // True when the output reaches the sysop's screen (MORE pages it then).
  virtual bool IsConsole() const { return false; }
  // A host file descriptor a host program can write to directly, or -1.
  virtual int Fd() const { return -1; }
};

class InStream {
 public:
  virtual ~InStream() = default;
  // The whole input (a console reads until end of input).
  virtual std::string ReadAll() = 0;
  virtual bool IsConsole() const { return false; }
  virtual int Fd() const { return -1; }
  // Captured bytes of a pipe stage, or nullptr when the input is not a buffer.
  virtual const std::string* Buffer() const { return nullptr; }
};

// Output through a callback (the console hooks).
class ConsoleOut final : public OutStream {
 public:
  explicit ConsoleOut(std::function<void(std::string_view)> sink) : sink_(std::move(sink)) {}
  void Write(std::string_view bytes) override {
    if (sink_) sink_(bytes);
  }
  bool IsConsole() const override { return true; }
  int Fd() const override { return 1; }

 private:
  std::function<void(std::string_view)> sink_;
};

class NullOut final : public OutStream {
 public:
  void Write(std::string_view) override {}
};

class BufferOut final : public OutStream {
 public:
  void Write(std::string_view bytes) override { data.append(bytes); }
  std::string data;
};

// A host file opened for writing; buffered, flushed on Flush and at the end.
class FileOut final : public OutStream {
 public:
  FileOut(const std::string& host_path, bool append);  // dos::Error on failure
  ~FileOut() override;
  FileOut(const FileOut&) = delete;
  FileOut& operator=(const FileOut&) = delete;
  void Write(std::string_view bytes) override;
  void Flush() override;  // dos::Error 61 on a full disk
  int Fd() const override { return fd_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string buf_;
};

class ConsoleIn final : public InStream {
 public:
  std::string ReadAll() override;  // reads fd 0 to its end
  bool IsConsole() const override { return true; }
  int Fd() const override { return 0; }
};

class BufferIn final : public InStream {
 public:
  explicit BufferIn(std::string data) : data_(std::move(data)) {}
  std::string ReadAll() override { return data_; }
  const std::string* Buffer() const override { return &data_; }

 private:
  std::string data_;
};

// A host file opened for reading (`<file`).
class FileIn final : public InStream {
 public:
  explicit FileIn(const std::string& host_path);  // dos::Error on failure
  ~FileIn() override;
  FileIn(const FileIn&) = delete;
  FileIn& operator=(const FileIn&) = delete;
  std::string ReadAll() override;
  int Fd() const override { return fd_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// Reads a whole host file descriptor from its current position.
std::string ReadFd(int fd, const std::string& what);
// Writes all bytes to a host descriptor; dos::Error (61 on a full disk).
void WriteFd(int fd, std::string_view bytes, const std::string& what);

}  // namespace dos
