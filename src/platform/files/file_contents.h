// Whether two files hold the same bytes: how a document that an interrupted
// run left under its name is told from a different file that must not be
// touched.
#pragma once

namespace ombrel {

// True when the open files first and second are both regular files holding
// exactly the same bytes. False on any failure to read either.
bool SameOpenContents(int first, int second);

}  // namespace ombrel
