#pragma once
// Fonts are measured on a QGuiApplication; off screen unless the environment names a platform.
namespace workstation::testing {

void ensureGuiApplication();

}  // namespace workstation::testing
