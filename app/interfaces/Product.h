#pragma once

// The product's own names where the platform needs one; the programs pass them, the platform names none.
namespace app {

// The window title of the module runner.
inline constexpr const char* RUNNER_WINDOW_TITLE = "GameKovRunner";
// The product's folder in the user's data folder (platform::KeyValueStore::dataFolder).
inline constexpr const char* PRODUCT_DATA_FOLDER = "vantor";
// The product's schema in the user's keyring (platform::SecretStore).
inline constexpr const char* PRODUCT_SECRET_SCHEMA = "org.vantor.RememberedSecret";

}  // namespace app
