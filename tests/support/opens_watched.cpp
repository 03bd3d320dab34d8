/*
 * Watches one folder for inotify open events and counts them by file name. Names is built from
 * Counts, so a call to either one drains the events queued so far.
 */
#include "support/opens_watched.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace ombrel::testing {

OpensWatched::OpensWatched(const std::string& folder) : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  // If the watch cannot be added, watch_ is reset, so watching() reports false and Counts reads
  // nothing.
  if (watch_ && ::inotify_add_watch(watch_.get(), folder.c_str(), IN_OPEN) < 0) watch_ = FileDescriptor();
}

std::set<std::string> OpensWatched::Names() {
  std::set<std::string> opened;
  for (const auto& [name, times] : Counts()) opened.insert(name);
  return opened;
}

std::map<std::string, std::size_t> OpensWatched::Counts() {
  std::map<std::string, std::size_t> opened;
  alignas(struct inotify_event) char events[64 * 1024];
  // The descriptor is non-blocking, so the loop ends once read finds nothing queued.
  for (ssize_t got; watch_ && (got = ::read(watch_.get(), events, sizeof events)) > 0;) {
    for (char* at = events; at < events + got;) {
      const auto* event = reinterpret_cast<const struct inotify_event*>(at);
      // Events that carry no name, such as an open of the watched folder itself, are skipped.
      if (event->len != 0) ++opened[event->name];
      at += sizeof(struct inotify_event) + event->len;
    }
  }
  return opened;
}

}  // namespace ombrel::testing
