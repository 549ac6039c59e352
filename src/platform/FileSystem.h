#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// What stands at a path itself; a symbolic link is reported as one, whatever
// it points to.
enum class EntryKind { kNothing, kFile, kFolder, kLink };

// The file operations the launcher's logic uses. Paths are built by the logic
// with backslashes between their parts, as on Windows; an implementation maps
// them to its own separators. Every failure throws RuntimeError (see
// common/ErrnoError.h) naming the operation and the path.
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
  // Creates a new file. Fails with err::kFileExists when anything, a
  // symbolic link included, is already at path, so a planted link is never
  // written through.
  virtual std::unique_ptr<TextWriter> CreateNewFile(const std::string& path) = 0;
  // Opens an existing file, not through a symbolic link; writes go after its
  // last byte. Creates the file when it is missing.
  virtual std::unique_ptr<TextWriter> OpenForAppending(const std::string& path) = 0;

  // Copies the bytes of from to a new file to, which is created as
  // CreateNewFile creates it.
  virtual void CopyToNewFile(const std::string& from, const std::string& to) = 0;
  // Gives the file to the access settings of the ordinary file from, so that
  // a file written beside from and renamed over it keeps them: the
  // permission bits on POSIX; the hidden, system, archive and not-indexed
  // attributes on Windows (read-only is left out: Windows will not rename
  // over a read-only file, and a read-only copy could not be removed after
  // that failure). Does nothing when from is missing, a folder or a symbolic
  // link.
  virtual void CopyPermissions(const std::string& from, const std::string& to) = 0;
  // Replaces to with from in one step; from no longer exists afterwards. A
  // symbolic link at to is replaced, never followed.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  virtual void RemoveFile(const std::string& path) = 0;
  // Removes an existing, completely empty folder.
  virtual void RemoveFolder(const std::string& path) = 0;

  // True when path itself is a symbolic link (to anything, or to nothing).
  // Never throws.
  virtual bool IsSymbolicLink(const std::string& path) = 0;
  // What is at path itself, hidden or not; a link is never followed. A path
  // that cannot be looked at counts as kNothing. Never throws.
  virtual EntryKind KindOf(const std::string& path) = 0;
  // The size in bytes of the file at path.
  virtual std::uint64_t FileSize(const std::string& path) = 0;
  // The names in folder, without "." and "..", in no particular order.
  virtual std::vector<std::string> ListFolder(const std::string& folder) = 0;
  // Creates a new folder; fails when anything is already at path.
  virtual void MakeFolder(const std::string& path) = 0;
  // Removes path with everything below it; a symbolic link inside is removed,
  // never followed. A missing path is no failure.
  virtual void RemoveTree(const std::string& path) = 0;
  // Moves everything in folder from into folder to by renames on the same
  // file system: what to lacks is moved there whole, a folder present in
  // both is merged, a file present in both is replaced. A symbolic link in to
  // that stands where from has a folder is never entered: that fails. A
  // failure leaves what was moved so far in to and the rest in from.
  virtual void MoveInto(const std::string& from, const std::string& to) = 0;
  // What MoveInto(from, to) would stumble on, without moving anything: the
  // first path in to (as from's relative path, "/" between parts) where a
  // folder of from meets a symbolic link or anything else but a folder, or a
  // file of from meets a folder or a symbolic link (which the move would
  // replace). Empty when nothing is in the way.
  virtual std::string FirstObstacle(const std::string& from, const std::string& to) = 0;
  // The bytes an unprivileged user can still write on the disk of folder.
  virtual std::uint64_t FreeBytes(const std::string& folder) = 0;
};

}  // namespace pelk
