#pragma once

namespace vm {

// The program's name as the user sees it (main window caption, messages).
inline constexpr const char* kProgramTitle = "Vormatic AT";

// Where the settings live: organization and application of the settings store
// (the registry key Software\Brisko\Vormatic on Windows).
inline constexpr const char* kSettingsOrganization = "Brisko";
inline constexpr const char* kSettingsApplication = "Vormatic";

} // namespace vm
