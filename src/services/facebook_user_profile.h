#pragma once
// The player's profile as the social service's graph answered it. Every field is
// empty when the answer lacks it or gives it as something other than text.
#include <string>

namespace Qor::Facebook {

struct FacebookUserProfile {
  std::string Id;
  std::string BusinessId;  // the graph field "token_for_business": an id, not a credential
  std::string Name;
  std::string NameFormat;
  std::string Email;
  std::string PictureUrl;
  std::string pictureCacheKey;
};

}  // namespace Qor::Facebook
