#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pelk {

// Reads a text file line by line, as bytes in the system's 8-bit encoding.
class LineReader {
 public:
  virtual ~LineReader() = default;

  // On success stores the next line, without its line end, in *line and
  // returns true. A line ends at CR LF or at a lone CR; a lone LF stays in the
  // line. Returns false when no line is left (an empty file has none). Throws
  // RuntimeError when the file cannot be read.
  virtual bool ReadLine(std::string* line) = 0;

  // After ReadLine has returned false: whether the file's last line ended
  // with a line break. False for an empty file.
  virtual bool LastLineEnded() const = 0;
};

// Writes a text file. Lines written with WriteLine end with CR LF.
class TextWriter {
 public:
  virtual ~TextWriter() = default;

  // Each throws RuntimeError when the bytes cannot be written.
  virtual void Write(std::string_view bytes) = 0;
  virtual void WriteLine(std::string_view text) = 0;

  // Flushes and closes the file; throws RuntimeError when that fails, so a
  // write that did not reach the disk is never taken for a success.
  virtual void Close() = 0;
};

// The file operations the launcher's logic uses. Paths are built by the logic
// with backslashes between their parts, as on Windows; an implementation maps
// them to its own separators. Every failure throws RuntimeError (see
// ErrnoError.h) naming the operation and the path.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The file system of the machine the launcher runs on.
  static FileSystem& Default();

  // True when at least one ordinary file matches path: a file that is not a
  // folder and not hidden or a system file. A path ending in a backslash, or
  // in a backslash and "*", matches any ordinary file directly inside that
  // folder. A missing file or folder matches nothing. Never throws.
  virtual bool OrdinaryFileExists(const std::string& path) = 0;

  virtual std::unique_ptr<LineReader> OpenForReading(const std::string& path) = 0;
  // Creates the file, or empties an existing one.
  virtual std::unique_ptr<TextWriter> OpenForWriting(const std::string& path) = 0;
  // Creates the file when missing; writes go after its last byte.
  virtual std::unique_ptr<TextWriter> OpenForAppending(const std::string& path) = 0;

  // Copies the bytes of from to to, replacing an existing file to.
  virtual void CopyFileTo(const std::string& from, const std::string& to) = 0;
  // Replaces to with from in one step; from no longer exists afterwards.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  virtual void RemoveFile(const std::string& path) = 0;
  // Removes an existing, completely empty folder.
  virtual void RemoveFolder(const std::string& path) = 0;
};

}  // namespace pelk
