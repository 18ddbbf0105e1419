#pragma once

namespace Pindeck::PageNames {

// The type names pages are created by (exact, case included).
inline constexpr const char* kMainPage = "Pindeck.MainPage";
inline constexpr const char* kExplainPage = "Pindeck.ExplainPage";
inline constexpr const char* kKeybindsPage = "Pindeck.KeybindsPage";
inline constexpr const char* kProfileBuilderPage = "Pindeck.ProfileBuilderPage";
inline constexpr const char* kPresetsPage = "Pindeck.PresetsPage";
inline constexpr const char* kCustomPage = "Pindeck.CustomPage";
inline constexpr const char* kPreferencesPage = "Pindeck.PreferencesPage";
inline constexpr const char* kRulesPage = "Pindeck.RulesPage";

}  // namespace Pindeck::PageNames
