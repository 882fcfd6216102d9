// Text files of the dravo-kv2 skin, as the bytes to store (GBK where the client reads text).
#pragma once

#include <string>

namespace skingen::kv2 {

std::string SkinIni();      // Skin\Dravo\Dravo.ini
std::string SetupIni();     // Skin\Dravo\Setup.ini
std::string ConfigIni();    // config.ini
std::string BillingText();  // Skin\Dravo\Billing.Dravo.dat

}  // namespace skingen::kv2
