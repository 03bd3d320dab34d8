// The envelope step: what the main window's button does. Every name the
// step will give a document is recorded in this user's record beside the
// workspace's lock file; the
// envelope's documents are then extracted into the envelope's own folder,
// renamed, recorded and classified, the images moved to the picture folder;
// the last main order document goes to a new engine; at the end every
// document file is deleted and the record with them. A step that ends
// before (cancelled, failed, killed) leaves its record, and the next step in
// the workspace, in any window, clears what it lists. All of it happens in
// the folders the step opened when it took the lock (step_folders.h).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/envelope/envelope.h"
#include "platform/errors/error.h"
#include "platform/files/file_contents.h"
#include "platform/files/file_system_object.h"
#include "platform/files/path_names.h"
#include "platform/posix/open_rules.h"
#include "platform/record/record_clearing.h"
#include "platform/record/record_entry.h"
#include "platform/staging/one_clearing_per_folder.h"
#include "platform/text/sender_text.h"
#include "platform/workspace/order_programs_lock.h"
#include "platform/workspace/step_folders.h"
#include "services/app_title.h"
#include "services/error_handler.h"
#include "services/file_dialogs.h"
#include "services/file_utils.h"
#include "shell/main_form.h"

namespace ombrel {

namespace {

// A name the envelope gives a document must stay inside the folder it is
// put in. The reader already refuses other names; the step checks again
// right before each move, since a name like "../x" would write elsewhere.
void RequirePlainName(const std::string& name) {
  if (!IsPlainFileName(name)) {
    throw Error(err::kPathFileAccessError, kAppTitle,
                "The envelope names a document \"" + SenderText(name) +
                    "\", which is not a plain file name; it is not moved.");
  }
}

// Raises "File already exists" when path names anything but a regular file
// of this user's own (a symbolic link too: SameFile of a name and itself
// does not follow it): a name the step needs that holds another user's
// file, put there since the step gave the name, is never taken for a
// document, so never renamed or deleted; it is left as it is. Nothing under
// path is the caller's own call's error to raise.
void RequireOwnFile(FileSystemObject& fso, const std::string& path) {
  if (!fso.OpenForReading(path, open_rules::kThisUsersName) && fso.SameFile(path, path)) {
    throw Error(err::kFileAlreadyExists, kAppTitle, "File already exists: " + SenderText(path));
  }
}

// Gives the document the step made, held open as made, which source names,
// the name target, never replacing a file; made is then the file under
// target. Only the file made moves, whatever source gives by now (another
// user's file there is named as taking the name). A document whose name is
// already target (the envelope names it after its own entry) stays as it
// is. A file of this user's already at target that holds exactly the
// document's bytes is the same document, left there by a run that was
// killed or cancelled: it is used, held from now on, and source goes. Any
// other file there, another user's of the same bytes too (the step would
// delete it at its end), stops the move with its error.
void PlaceFile(FileSystemObject& fso, const std::string& source, const std::string& target, FileDescriptor& made) {
  RequireOwnFile(fso, source);
  if (fso.SameFile(source, target)) return;
  if (FileDescriptor found = fso.OpenForReading(target, open_rules::kStagedFile);
      found && SameOpenContents(found.get(), made.get())) {
    if (fso.Gives(source, made)) fso.DeleteFile(source);
    made = std::move(found);
    return;
  }
  fso.MoveFile(source, target, made);
}

// The folder above folder ("/a/b/" -> "/a/"); "" above the top.
std::string ParentOf(FileSystemObject& fso, const std::string& folder) {
  const std::string parent = fso.GetParentFolderName(folder);
  return parent.empty() || parent == folder || AddBackslash(parent) == folder ? std::string() : AddBackslash(parent);
}

// The locks the step holds: the workspace's, and another order program's
// folder's when the envelope lies in it.
struct StepLocks {
  std::unique_ptr<WorkspaceLock> workspace;
  std::unique_ptr<WorkspaceLock> folder;

  // The lock that covers the envelope's folder.
  WorkspaceLock& Envelope() const { return folder ? *folder : *workspace; }
  // The step named nothing that stays: the records of its names go.
  void Forget() const {
    Envelope().Forget();
    workspace->Forget();
  }
};

// The engine reaches files through the step's own service while the step
// lasts, and through the program's once it ends.
class StepFileSystem {
 public:
  StepFileSystem(EngineServices& services, FileSystemObject& files)
      : services_(services), before_(std::exchange(services.fileSystem, &files)) {}
  ~StepFileSystem() { services_.fileSystem = before_; }
  StepFileSystem(const StepFileSystem&) = delete;
  StepFileSystem& operator=(const StepFileSystem&) = delete;

 private:
  EngineServices& services_;
  FileSystemObject* before_;
};

}  // namespace

// What the envelope says of one of its documents.
struct Main::DocumentAttributes {
  std::string entryName, fileName, type, docType;
};

void Main::Open_Click() {
  // Every error of the step is reported under "Open"; Retry runs the failed
  // operation again, Cancel ends the step at once and leaves every file where
  // it is.
  ErrorHandler handler(engineServices_, "Open");

  // The step's own file-system service and the envelope the user picks.
  std::unique_ptr<FileSystemObject> fso;
  if (!CreateStepFileSystem(handler, fso)) return;
  const std::string path = FindFile(engineServices_, "envelope",
                                    "Envelope Files|*.env|All Files|*.*", "*.env", xmlFolder_,
                                    "MY.ENV");
  if (path.empty()) return;
  // From here to the step's end no other window converts an envelope in this
  // workspace: their documents would meet in Pix/ and XML/, where one
  // window's order could take the other's photo, and one window's clean-up
  // delete the files the other still needs. Taken only once the envelope is
  // picked, so a window idling in its Open dialog keeps no one waiting; held
  // through the translation and its Save dialog. So are the step's folders:
  // every file the step and its engine touch is looked up in them.
  engineServices_.othersPictures.clear();
  engineServices_.ownPictures.clear();
  // Each folder is listed for this user's stale temporaries once in the
  // step, whichever of its parts clears there first.
  const OneClearingPerFolder clearing(kMostToldPerKind);
  StepLocks locks;
  if (!LockWorkspace(handler, orderProgramFolder_, locks.workspace)) return;
  std::string folder;
  std::unique_ptr<StepFolders> folders;
  if (!HoldStepFolders(handler, *fso, path, *locks.workspace, folder, folders)) return;
  FileSystemObject& files = folders->Files();
  const StepFileSystem engineFiles(engineServices_, files);

  // The envelope's reader and its validation; the names the documents will
  // have, recorded before any is given, each under the lock that covers its
  // folder; then the extraction into the envelope's own folder, and each
  // document renamed, classified and recorded in a new collection.
  std::unique_ptr<Envelope> envelope;
  if (!OpenEnvelope(handler, files, path, envelope)) return;
  if (!LockEnvelopeFolder(handler, *fso, folder, locks.folder)) return;
  if (!RecordDocuments(handler, locks.Envelope(), *locks.workspace, *envelope, folder, *folders)) return;
  if (!TellMovedFolders(handler, *folders)) return;
  if (!UnpackEnvelope(handler, *envelope, path, folder)) {
    // An unpacking that failed named nothing (it takes back what it named),
    // so its record lists nothing the step left.
    locks.Forget();
    return;
  }
  const bool translated = PlaceDocuments(handler, files, *envelope, folder) && TranslateLastMainOrder(handler);
  // The orders and photos placed are held open only while the engine may read
  // them, for every copy of their records: a file removed while it is held
  // stays on an NFS mount under a ".nfs" name.
  for (FileRecord& record : envelopeFiles_) {
    if (record.Placed) record.Placed->Reset();
  }
  if (!translated) return;
  // Whatever the translation did, every document file goes, from the
  // folders the step holds; the envelope itself stays as it was. With them
  // goes the record of their names.
  if (!TellMovedFolders(handler, *folders)) return;
  if (DeleteDocumentFiles(handler, files)) locks.Forget();
}

bool Main::CreateStepFileSystem(ErrorHandler& handler,
                                std::unique_ptr<FileSystemObject>& fso) const {
  return handler.Repeat([&] {
    if (engineServices_.components == nullptr) throw Error::ObjectNotSet(kAppTitle);
    fso = engineServices_.components->CreateFileSystem();
    if (!fso) throw Error::ObjectNotSet(kAppTitle);
  });
}

bool Main::HoldStepFolders(ErrorHandler& handler, FileSystemObject& fso, const std::string& path,
                           const WorkspaceLock& lock, std::string& folder,
                           std::unique_ptr<StepFolders>& folders) const {
  return handler.Repeat([&] {
    folder = AddBackslash(fso.GetParentFolderName(path));
    // The alias file is read from the folder held too, as the photos are.
    folders = std::make_unique<StepFolders>(
        lock.Folder(), orderProgramFolder_,
        std::vector<std::string>{xmlFolder_, engineServices_.pixFolder, folder, engineServices_.aliasFolder});
  });
}

bool Main::TellMovedFolders(ErrorHandler& handler, StepFolders& folders) const {
  const EngineServices& g = engineServices_;
  std::vector<std::string> moved;
  if (!handler.Repeat([&] { moved = folders.Moved(); })) return false;
  // The step is told, and goes on where it is: what is there now may be
  // another user's, and nothing of it is the step's to take or delete.
  for (const std::string& folder : moved) {
    const std::string text = "The folder " + SenderText(folder) +
                             " was moved, replaced or deleted while this step worked in it. The step goes on in "
                             "the folder it opened; nothing is taken from, or deleted in, what has that name now.";
    if (!handler.Repeat([&] { g.TheLog().LogEvent(text, kLogWarning); })) return false;
    if (!handler.Repeat([&] { g.TheUi().MessageBox(text, MsgButtons::kOk, MsgIcon::kInformation, kAppTitle); })) {
      return false;
    }
  }
  return true;
}

bool Main::LockWorkspace(ErrorHandler& handler, const std::string& workspace, std::unique_ptr<WorkspaceLock>& lock) {
  const EngineServices& g = engineServices_;
  if (!handler.Repeat([&] {
        lock = g.TheComponents().CreateWorkspaceLock(workspace);
        if (!lock) throw Error::ObjectNotSet(kAppTitle);
      })) {
    return false;
  }
  // While another window holds the lock, or something another user can
  // bring about keeps this window from it or from its record (what stands
  // under the lock file's name, no room for the lock file or the record),
  // the error box says so; Retry tries again, Cancel ends the step before it
  // has touched a file.
  WorkspaceLockResult result = WorkspaceLockResult::kTaken;
  for (;;) {
    if (!handler.Repeat([&] {
          result = lock->TryTake();
          if (result == WorkspaceLockResult::kHeld) {
            throw Error(err::kPermissionDenied, kAppTitle,
                        "Another window is converting an envelope in " + SenderText(workspace) +
                            ". Press Retry when it has finished.");
          }
        })) {
      return false;
    }
    if (result != WorkspaceLockResult::kRefused) break;
    // A try refused for want of a record has cleared the dead steps first:
    // what it removed is logged before the box, whatever the user answers.
    if (!LogClearedStep(handler, *lock, workspace, false)) return false;
    // What the next try finds of other users' photos is what holds.
    if (workspace == orderProgramFolder_) engineServices_.othersPictures.clear();
    const Error failure = lock->Failure().value_or(Error::ObjectNotSet(kAppTitle));
    if (!handler.Run([&] { throw failure; })) return false;
  }
  if (result == WorkspaceLockResult::kTaken) return LogClearedStep(handler, *lock, workspace);
  // The lock cannot be had there at all (a read-only folder, a file system
  // without locks), for any window: the step goes on as it would without
  // the lock, and the log says that other windows were not kept out.
  return handler.Repeat([&] {
    const std::optional<Error> failure = lock->Failure();
    g.TheLog().LogEvent("Other windows are not kept out of " + SenderText(workspace) +
                            " during this step: " +
                            (failure ? failure->description() : std::string("no lock")),
                        kLogWarning);
  });
}

bool Main::LockEnvelopeFolder(ErrorHandler& handler, FileSystemObject& fso, const std::string& folder,
                              std::unique_ptr<WorkspaceLock>& lock) {
  // The workspace's own folders are covered by its lock already.
  if (folder.compare(0, orderProgramFolder_.size(), orderProgramFolder_) == 0) return true;
  // Another order program's XML/: the step gives names there only under
  // that folder's lock, as that order program's own steps do, so that its
  // clean-up never takes this step's documents for a dead step's. Its lock
  // file is one whose owner may write that folder, as its windows may. A
  // lock file anywhere else above the envelope (in a shared temporary
  // folder, at the root of a shared tree) is no order program's: whoever
  // may write there could stop every step beneath it, and it covers
  // nothing.
  std::string covering;
  if (!handler.Repeat([&] {
        const std::string parent = ParentOf(fso, folder);
        if (parent.empty() || folder != parent + "XML/" || !IsOrderProgramsLock(parent)) return;
        // The same lock file under another spelling is this workspace's.
        if (!fso.SameFile(parent + kWorkspaceLockFileName, orderProgramFolder_ + kWorkspaceLockFileName)) {
          covering = parent;
        }
      })) {
    return false;
  }
  return covering.empty() || LockWorkspace(handler, covering, lock);
}

bool Main::LogClearedStep(ErrorHandler& handler, const WorkspaceLock& lock, const std::string& workspace,
                          bool stepGoesOn) {
  const std::optional<ClearedStep> cleared = lock.Cleared();
  if (!cleared) return true;
  const EngineServices& g = engineServices_;
  // The user is told nothing: the step goes on as on a clean workspace.
  // What was removed, refused or left is for the log alone, one line each.
  if (!cleared->recordNameTaken.empty() &&
      !handler.Repeat([&] { g.TheLog().LogEvent(cleared->recordNameTaken, kLogWarning); })) {
    return false;
  }
  for (const std::string& refused : cleared->refused) {
    if (!handler.Repeat([&] { g.TheLog().LogEvent("A step's record is not read: " + refused, kLogWarning); })) {
      return false;
    }
  }
  // A step stopped for want of its record gives no names to go unrecorded.
  if (stepGoesOn && !cleared->recording &&
      !handler.Repeat([&] {
        g.TheLog().LogEvent("The names this step gives in " + SenderText(workspace) +
                                " are not recorded: should it not finish, its files stay until removed by hand",
                            kLogWarning);
      })) {
    return false;
  }
  // Each kind names a few files per record, then counts the rest: anyone
  // who may write the workspace may record any number.
  for (const std::string& removed : cleared->removed) {
    if (!handler.Repeat([&] {
          g.TheLog().LogEvent("Removed " + SenderText(removed) + ": an unfinished step's file", kLogInformation);
        })) {
      return false;
    }
  }
  if (cleared->moreRemoved != 0 &&
      !handler.Repeat([&] {
        g.TheLog().LogEvent("Removed " + std::to_string(cleared->moreRemoved) + " more unfinished steps' files",
                            kLogInformation);
      })) {
    return false;
  }
  // A photo another user's step left under a name this step's order may
  // give is passed over: the report holds this envelope's photo or none.
  // The picture folder is the workspace's only.
  if (workspace == orderProgramFolder_) engineServices_.othersPictures = cleared->othersPictures;
  for (const std::string& left : cleared->othersLeft) {
    if (!handler.Repeat([&] {
          g.TheLog().LogEvent("Left " + SenderText(left) +
                                  ": another user's unfinished step's file, not this window's to remove",
                              kLogWarning);
        })) {
      return false;
    }
  }
  if (cleared->moreOthersLeft != 0 &&
      !handler.Repeat([&] {
        g.TheLog().LogEvent("Left " + std::to_string(cleared->moreOthersLeft) +
                                " more files of other users' unfinished steps, not this window's to remove",
                            kLogWarning);
      })) {
    return false;
  }
  const std::size_t removed = cleared->removed.size() + cleared->moreRemoved;
  if (removed == 0 && cleared->left == 0) return true;
  return handler.Repeat([&] {
    std::string folders;
    for (const std::string& folder : cleared->folders) folders += (folders.empty() ? "" : ", ") + SenderText(folder);
    if (cleared->moreFolders != 0) folders += " and " + std::to_string(cleared->moreFolders) + " more folders";
    if (folders.empty()) folders = SenderText(workspace);
    const auto files = [](std::size_t count) { return std::to_string(count) + (count == 1 ? " file" : " files"); };
    const std::string why = cleared->failure ? ": " + cleared->failure->description() : std::string();
    std::string text;
    if (removed == 0) {
      // Nothing was removed: the line says what stays, not "Removed 0".
      text = files(cleared->left) + " that a step that did not finish left in " + folders + " could not be removed" +
             why;
    } else {
      text = "Removed " + files(removed) + " that a step that did not finish left in " + folders;
      if (cleared->left != 0) text += "; " + std::to_string(cleared->left) + " more could not be removed" + why;
    }
    g.TheLog().LogEvent(text, cleared->left == 0 ? kLogInformation : kLogWarning);
  });
}

bool Main::OpenEnvelope(ErrorHandler& handler, FileSystemObject& fso, const std::string& path,
                        std::unique_ptr<Envelope>& envelope) const {
  const EngineServices& g = engineServices_;
  if (!handler.Repeat([&] { envelope = g.components->CreateEnvelope(fso); })) return false;
  if (!envelope) {
    handler.Repeat([&] { g.TheLog().LogEvent("Unable to create EnvKit.Envelope.", kLogError); });
    handler.Repeat([&] {
      g.TheUi().MessageBox("Unable to create Envelope object.", MsgButtons::kOk, MsgIcon::kCritical,
                           "Object Error");
    });
    return false;
  }

  bool opened = false;
  if (!handler.Repeat([&] { opened = envelope->OpenEnvelope(path); })) return false;
  if (opened) return true;
  // The box keeps to its words; the log says why.
  if (!handler.Repeat([&] {
        if (const std::optional<Error> failure = envelope->Failure()) {
          g.TheLog().LogEvent("Invalid envelope file: " + SenderText(path) + ": " +
                                  failure->description(),
                              kLogError);
        }
      })) {
    return false;
  }
  handler.Repeat([&] {
    g.TheUi().MessageBox("Invalid envelope file\n" + SenderText(path), MsgButtons::kOk,
                         MsgIcon::kInformation, kAppTitle);
  });
  return false;
}

bool Main::RecordDocuments(ErrorHandler& handler, WorkspaceLock& envelopeLock, WorkspaceLock& workspaceLock,
                           const Envelope& envelope, const std::string& folder, const StepFolders& folders) {
  const EngineServices& g = engineServices_;
  RecordNotes notes;
  // The unpacking's pending folder is in the envelope's folder; a photo
  // passes through a pending file in the picture folder only when it is
  // copied there. Nowhere else has this step a reason to list a folder.
  std::vector<std::string> pendingIn{folder};
  if (folders.CopiedBetween(folder, g.pixFolder)) pendingIn.push_back(g.pixFolder);
  if (!handler.Repeat([&] {
        // Each document passes through the envelope's folder under its entry's
        // name and its own; a photo ends in the picture folder. A name that is
        // not plain is never given, so never recorded.
        std::vector<RecordedFile> files;
        std::vector<RecordedFile> pictures;
        const EnvelopeDocuments& documents = envelope.Documents();
        const std::size_t count = documents.Count();
        for (std::size_t i = 0; i < count; ++i) {
          const EnvelopeDocument& document = documents.Item(i);
          const auto add = [&](std::vector<RecordedFile>& to, const std::string& folderOfName,
                               const std::string& name) {
            if (!IsPlainFileName(name)) return;
            to.push_back({folderOfName + name, document.Size(), document.Crc32()});
          };
          const std::string fileName = document.Attribute("FILENAME");
          add(files, folder, document.EntryName());
          add(files, folder, fileName);
          if (document.Attribute("TYPE") == "IMAGE/JPG") add(pictures, g.pixFolder, fileName);
        }
        if (&envelopeLock == &workspaceLock) {
          files.insert(files.end(), pictures.begin(), pictures.end());
          notes = workspaceLock.Record(files, pendingIn, folders);
          return;
        }
        notes = envelopeLock.Record(files, pendingIn, folders);
        RecordNotes more = workspaceLock.Record(pictures, pendingIn, folders);
        notes.outside.insert(notes.outside.end(), more.outside.begin(), more.outside.end());
        notes.full = notes.full || more.full;
        for (LeftTemporary& left : more.leftAlone) {
          if (notes.leftAlone.size() < kMostToldPerKind) {
            notes.leftAlone.push_back(std::move(left));
          } else {
            ++notes.moreLeftAlone;
          }
        }
        notes.moreLeftAlone += more.moreLeftAlone;
      })) {
    return false;
  }
  if (notes.full && !handler.Repeat([&] {
        g.TheLog().LogEvent("The names this step gives are not recorded: they would take more than a step's record "
                            "holds; should the step not finish, they stay",
                            kLogWarning);
      })) {
    return false;
  }
  for (const std::string& outside : notes.outside) {
    if (!handler.Repeat([&] {
          g.TheLog().LogEvent("The names this step gives in " + SenderText(outside) +
                                  " are not recorded: it is not a folder inside " + SenderText(orderProgramFolder_) +
                                  " reached without a symbolic link; should the step not finish, they stay",
                              kLogWarning);
        })) {
      return false;
    }
  }
  for (const LeftTemporary& left : notes.leftAlone) {
    if (!handler.Repeat([&] {
          g.TheLog().LogEvent("Left " + SenderText(left.path) + ": " + left.why, kLogWarning);
        })) {
      return false;
    }
  }
  if (notes.moreLeftAlone == 0) return true;
  return handler.Repeat([&] {
    g.TheLog().LogEvent("Left " + std::to_string(notes.moreLeftAlone) +
                            " more temporaries in this step's folders that are not this window's to clear",
                        kLogWarning);
  });
}

bool Main::UnpackEnvelope(ErrorHandler& handler, Envelope& envelope, const std::string& path,
                          const std::string& folder) const {
  const EngineServices& g = engineServices_;
  bool extracted = false;
  if (!handler.Repeat([&] { extracted = envelope.ExtractTo(folder, 0); })) return false;
  if (extracted) return true;
  if (!handler.Repeat([&] {
        g.TheLog().LogEvent("Unable to unpack envelope file: " + SenderText(path), kLogError);
      })) {
    return false;
  }
  if (!handler.Repeat([&] {
        if (const std::optional<Error> failure = envelope.Failure()) {
          g.TheLog().LogEvent(failure->description(), kLogError);
        }
      })) {
    return false;
  }
  handler.Repeat([&] {
    g.TheUi().MessageBox("Unable to unpack envelope file\n" + SenderText(path), MsgButtons::kOk,
                         MsgIcon::kCritical, kAppTitle);
  });
  return false;
}

bool Main::PlaceDocuments(ErrorHandler& handler, FileSystemObject& fso, Envelope& envelope,
                          const std::string& folder) {
  envelopeFiles_.clear();
  std::size_t count = 0;
  if (!handler.Repeat([&] { count = envelope.Documents().Count(); })) return false;
  for (std::size_t i = 0; i < count; ++i) {
    DocumentAttributes document;
    if (!ReadDocumentAttributes(handler, envelope, i, document)) return false;
    // Known from now on by the file the unpacking made, not by its name.
    FileRecord record;
    record.Placed = std::make_shared<FileDescriptor>(envelope.TakeExtracted(i));
    if (!PlaceDocument(handler, fso, folder, document, record)) return false;
    if (!ClassifyDocument(handler, fso, document, record)) return false;
    if (record.Classification == FileRecord::kOther) record.Placed.reset();
    // The photo under that name now holds this envelope's bytes, in a file
    // of this user's.
    if (record.Classification == FileRecord::kImage) {
      std::erase(engineServices_.othersPictures, document.fileName);
      engineServices_.ownPictures.push_back(document.fileName);
    }
    if (!record.Name.empty()) envelopeFiles_.push_back(record);
  }
  return true;
}

bool Main::ReadDocumentAttributes(ErrorHandler& handler, const Envelope& envelope,
                                  std::size_t i, DocumentAttributes& d) const {
  return handler.Repeat([&] {
    const EnvelopeDocument& document = envelope.Documents().Item(i);
    d.entryName = document.EntryName();
    d.fileName = document.Attribute("FILENAME");
    d.type = document.Attribute("TYPE");
    d.docType = document.Attribute("DOCTYPE");
  });
}

bool Main::PlaceDocument(ErrorHandler& handler, FileSystemObject& fso, const std::string& folder,
                         const DocumentAttributes& d, FileRecord& rec) const {
  const std::string source = folder + d.entryName;
  const std::string target = folder + d.fileName;
  rec.Name = target;
  return handler.Repeat([&] {
    RequirePlainName(d.entryName);
    RequirePlainName(d.fileName);
    PlaceFile(fso, source, target, *rec.Placed);
  });
}

bool Main::ClassifyDocument(ErrorHandler& handler, FileSystemObject& fso,
                            const DocumentAttributes& d, FileRecord& rec) const {
  const EngineServices& g = engineServices_;
  rec.Description = d.type;
  rec.ImageKey = d.docType;
  if (rec.Description == "OADI/XML") {
    rec.Classification = FileRecord::kMainOrder;
  } else if (rec.Description == "OADI-SUP/XML") {
    rec.Classification = FileRecord::kSupplementalOrder;
  } else if (rec.Description == "IMAGE/JPG") {
    // Photos go on to the picture folder.
    rec.Classification = FileRecord::kImage;
    const std::string picture = g.pixFolder + d.fileName;
    if (!handler.Repeat([&] {
          RequirePlainName(d.fileName);
          PlaceFile(fso, rec.Name, picture, *rec.Placed);
        })) {
      return false;
    }
    rec.Name = picture;
  } else {
    rec.Classification = FileRecord::kOther;
    return handler.Repeat([&] {
      g.TheLog().LogEvent("File " + SenderText(rec.Name) + " has unexpected type: " +
                              SenderText(rec.Description),
                          kLogInformation);
    });
  }
  return true;
}

bool Main::TranslateLastMainOrder(ErrorHandler& handler) {
  // The envelope's last main order document goes to a new engine; the
  // earlier ones are not translated.
  for (auto it = envelopeFiles_.rbegin(); it != envelopeFiles_.rend(); ++it) {
    if (it->Classification != FileRecord::kMainOrder) continue;
    const std::string xmlFile = it->Name;
    if (!handler.Repeat([&] {
          if (!services_.createEngine) throw Error::ObjectNotSet(kAppTitle);
          engine_ = services_.createEngine(engineServices_);
        })) {
      return false;
    }
    return handler.Repeat([&] {
      if (!engine_) throw Error::ObjectNotSet(kAppTitle);
      std::string rptFile;
      engine_->Translate(rptFile, xmlFile);
    });
  }
  return true;
}

bool Main::DeleteDocumentFiles(ErrorHandler& handler, FileSystemObject& fso) const {
  // Two documents of one name can only both be recorded when their bytes
  // are the same; they share one file, which goes once.
  std::unordered_set<std::string> deleted;
  for (const FileRecord& rec : envelopeFiles_) {
    if (!deleted.insert(rec.Name).second) continue;
    if (!handler.Repeat([&] {
          // Another user's file under the name is no document of this
          // step's, and stays.
          RequireOwnFile(fso, rec.Name);
          fso.DeleteFile(rec.Name);
        })) {
      return false;
    }
  }
  return true;
}

}  // namespace ombrel
