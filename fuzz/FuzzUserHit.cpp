// Fuzz target: the backend's reply to a user hit. Whatever comes back, reading it never fails
// the game, and only a JSON object whose "success" is the boolean true counts as a hit; what
// it reads writes back to a reply that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "services/Api.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const UserHit hit = UserHit::FromJson(text);
  if (hit.success) {
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    Check(reply.is_object() && reply.contains("success") && reply["success"] == true);
  }
  const nlohmann::json written = {{"success", hit.success}, {"hash", hit.hash},
                                  {"userID", hit.userID}};
  const UserHit again = UserHit::FromJson(written.dump());
  Check(again.success == hit.success && again.hash == hit.hash && again.userID == hit.userID);
  return 0;
}
