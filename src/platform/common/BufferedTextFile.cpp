/*
 * Reads and writes system files as text through a 64 KiB buffer. The reader ends a line at each CR
 * and drops one LF right after it, while a lone LF stays inside the line. The writer gathers bytes
 * in pending_ and passes them on once 64 KiB build up, or on Close.
 */
#include "platform/common/BufferedTextFile.h"

#include <cstring>
#include <string_view>

#include "platform/RuntimeError.h"

namespace pelk {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

class BufferedLineReader : public LineReader {
 public:
  explicit BufferedLineReader(std::unique_ptr<ByteFile> file)
      : file_(std::move(file)), buffer_(kBufferSize, '\0') {}

  bool ReadLine(std::string* line) override {
    line->clear();
    bool any = false;
    for (;;) {
      if (pos_ == end_ && !Fill()) {
        // At the end of the file, text gathered so far is returned as a last line without a line
        // end; with nothing gathered, false ends the reading.
        if (any) lastLineEnded_ = false;
        return any;
      }
      // The LF after a CR may be the first byte of the next fill, so the check waits until bytes
      // are there; "a\r\nb" split right after the CR still gives "a", then "b".
      if (skipLf_) {
        skipLf_ = false;
        if (buffer_[pos_] == '\n') {
          ++pos_;
          continue;
        }
      }
      const char* start = buffer_.data() + pos_;
      const void* cr = std::memchr(start, '\r', end_ - pos_);
      if (cr == nullptr) {
        line->append(start, end_ - pos_);
        pos_ = end_;
        any = true;
        continue;
      }
      const std::size_t length = static_cast<const char*>(cr) - start;
      line->append(start, length);
      pos_ += length + 1;
      skipLf_ = true;
      lastLineEnded_ = true;
      return true;
    }
  }

  bool LastLineEnded() const override { return lastLineEnded_; }

 private:
  bool Fill() {
    end_ = file_->Read(buffer_.data(), buffer_.size());
    pos_ = 0;
    return end_ != 0;
  }

  std::unique_ptr<ByteFile> file_;
  std::string buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool skipLf_ = false;
  bool lastLineEnded_ = false;
};

class BufferedTextWriter : public TextWriter {
 public:
  explicit BufferedTextWriter(std::unique_ptr<ByteFile> file) : file_(std::move(file)) {
    pending_.reserve(kBufferSize);
  }

  // Without Close, the pending bytes are still handed on. The error is dropped because a throw
  // from a destructor during unwinding would end the program.
  ~BufferedTextWriter() override {
    if (!closed_) {
      try {
        file_->WriteAll(pending_);
      } catch (const RuntimeError&) {
        // Close() was never reached, so the caller is already failing.
      }
    }
  }

  void Write(std::string_view bytes) override {
    pending_.append(bytes);
    if (pending_.size() >= kBufferSize) Flush();
  }

  void WriteLine(std::string_view text) override {
    Write(text);
    Write("\r\n");
  }

  void Close() override {
    Flush();
    closed_ = true;
    file_->Close();
  }

 private:
  void Flush() {
    file_->WriteAll(pending_);
    pending_.clear();
  }

  std::unique_ptr<ByteFile> file_;
  std::string pending_;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<LineReader> MakeLineReader(std::unique_ptr<ByteFile> file) {
  return std::make_unique<BufferedLineReader>(std::move(file));
}

std::unique_ptr<TextWriter> MakeTextWriter(std::unique_ptr<ByteFile> file) {
  return std::make_unique<BufferedTextWriter>(std::move(file));
}

void CopyAllBytes(ByteFile& from, ByteFile& to) {
  std::string buffer(kBufferSize, '\0');
  // Read returning 0 marks the end of from.
  for (std::size_t got; (got = from.Read(buffer.data(), buffer.size())) != 0;) {
    to.WriteAll(std::string_view(buffer.data(), got));
  }
  to.Close();
}

}  // namespace pelk
