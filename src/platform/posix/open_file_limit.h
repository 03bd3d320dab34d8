// How many files the process may hold open at once.
#pragma once

namespace ombrel {

// Raises the soft limit on open files to the hard one. The step holds each
// document it unpacks open from its making until the engine has run, and
// an envelope may list thousands; the common soft limit of 1,024 is kept
// only for programs that wait on descriptors with select(), which this one
// never does. A limit that cannot be raised stays as it is.
void RaiseOpenFileLimit();

}  // namespace ombrel
