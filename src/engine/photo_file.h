// Finds the image files that an order names in the picture folder. The order
// programs wrote their file names on a system whose file names ignore letter
// case, so a file whose name differs from the order's only in letter case is
// the one meant. Each name is looked at by opening it through the service
// (FileSystemObject::OpenForReading): a regular file, never through another
// user's symbolic link, never a FIFO or a device, and its owner and size are
// those of the file opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/keyed_hash.h"
#include "platform/files/file_system_object.h"

namespace ombrel {

class PictureFolder {
 public:
  // folder ends in "/"; files is how it is read, and must outlive this.
  // A name in passedOver is never found, in any letter case it is listed
  // in: a file another user's unfinished step left that no report of this
  // window may take. Under a name in ownOnly, in any letter case, only a
  // file of this window's user is found: the step placed its photo there,
  // and whatever another user puts there since is not that photo. wanted:
  // the names the order gives its photos, each looked for in other letter
  // case in the one listing the first name not found as written asks for,
  // so that the folder is listed once for all of them, however many names
  // it holds in other capitals.
  PictureFolder(FileSystemObject& files, std::string folder, std::vector<std::string> passedOver = {},
                std::vector<std::string> ownOnly = {}, const std::vector<std::string>& wanted = {});

  const std::string& folder() const { return folder_; }

  // The full path of the readable file of the folder that fileName names:
  // folder + fileName when that can be read, else the file whose name
  // differs only in letter case (the first in byte order when there are
  // several). "" when there is none, and for a fileName that is not a plain
  // file name, so an order cannot reach outside the folder. The folder is
  // listed once, at the first name that needs it, and the names it held
  // then are the ones found: an order may name many photos its envelope did
  // not send, and that listing answers every name no name of the folder
  // differs from only in letter case, and finds for this name and every
  // wanted one the file it names in other capitals. That file is opened
  // again when its name is asked: one gone or changed since is looked for
  // again, as a name not wanted is. Anyone who may write the folder may
  // fill it with names, so the listing keeps 8 bytes of each, not the name:
  // a name not wanted that some name of the folder does differ from only
  // in letter case is looked for in the folder again, among the names
  // listed first.
  // size, when given, gets the size of the file found (0 when none is).
  std::string Find(const std::string& fileName, uint64_t* size = nullptr);

  // Whether fileName, in any letter case, is a name the step placed its
  // photo under: what Find gives for it must be attached as this user's
  // own, so that the file read is the kind of file found, whatever is put
  // under its name between the two.
  bool Placed(const std::string& fileName) const;

 private:
  struct Found {
    std::string name;
    uint64_t size = 0;
  };
  // What a listing found for the capitals of one name: of the names that
  // are these capitals in some letter case, the first in byte order that
  // may be found.
  struct Sought {
    std::string capitals;
    std::optional<Found> best;
  };
  // Lists the folder for the names sought, each given in capitals, not
  // found as they are written. The first listing keeps the key of every
  // name, and a later one takes only the names it kept.
  void Look(std::vector<Sought>& sought);
  // The first listing, for capitals and every wanted name: what it finds
  // for each is kept in found_.
  void ListFirst(const std::string& capitals);
  // What found_ holds for capitals, the file opened again: nothing when
  // the listing found none, or when the file found is gone or changed
  // since (then forgotten, to be looked for again).
  std::optional<std::optional<Found>> FoundFirst(const std::string& capitals);
  // The key of a listed name: the hash of its capitals in the high bits,
  // so the names differing only in letter case stand together, and of the
  // name as it is written in the low bits, to tell a name listed first from
  // one put in the folder since in other capitals.
  uint64_t KeyOf(std::string_view name) const;
  // Whether the first listing held a name whose capitals are these.
  bool Held(const std::string& capitals) const;
  // Whether the file name, at path, may be found; its size when it may.
  std::optional<uint64_t> Takes(const std::string& name, const std::string& path);

  FileSystemObject& files_;
  std::string folder_;
  std::vector<std::string> passedOver_;
  std::vector<std::string> ownOnly_;
  // The capitals of the wanted names, once each.
  std::vector<std::string> wanted_;
  // What the first listing found for each name it sought.
  std::vector<Sought> found_;
  bool listed_ = false;
  // The secret the names are hashed under, drawn at the first listing:
  // names made to share a hash with those an order names would each cost
  // a listing.
  HashKey hashKey_;
  // The keys of the names first listed, sorted.
  std::vector<uint64_t> keys_;
};

}  // namespace ombrel
