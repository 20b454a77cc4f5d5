#pragma once

namespace vm {

// Gives the Qt application the organization and application names under which
// QSettings keeps the program's settings, and the version of this build.
void setupApplicationIdentity();

} // namespace vm
