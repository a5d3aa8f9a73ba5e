#pragma once
// The web display's API as the browser client speaks it (the table in web_server.h): which
// requests need the session, how large their bodies may be, and the JSON answers. The office
// server and each worker's display answer the same API.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

#include "host/web/http_listener.h"
#include "host/web/http_message.h"
#include "host/web/request_guard.h"

namespace qrv {

struct UploadRefusal;

inline constexpr size_t kSignInBody = 4 * 1024;
inline constexpr size_t kSessionBody = 1 << 20;
// A file brought in by a signed-in browser may take this long to arrive over a slow office network.
inline constexpr std::chrono::milliseconds kUploadBodyTime{std::chrono::minutes(5)};

// Requests answered only to the signed-in browser.
bool isSessionRoute(const HttpRequest& r);
bool isSignIn(const HttpRequest& r);

bool isUpload(const HttpRequest& r);

// What the transport does with a request's head: refused when another site sent it (logged under
// `server`), refused as signed out when it needs the session the head does not hold, else read
// with its route's body limit (a file brought in: `uploadLimit`, refused with the limit named).
HeadVerdict apiHeadVerdict(const HttpRequest& head, const ServedAs& as, const std::function<bool()>& holdsSession,
                           std::string_view server, size_t uploadLimit);

// What anyone may ask: the client's files under `webRoot`, and the session question answered as
// signed out.
HttpResponse signedOutAnswer(const HttpRequest& r, const std::filesystem::path& webRoot);

HttpResponse jsonResponse(const nlohmann::json& body, int status = 200);
// The same for a body already written as JSON text (jsonText).
HttpResponse jsonTextResponse(std::string text, int status = 200);
// JSON as the browser is sent it (text that is not UTF-8 is replaced, never refused).
std::string jsonText(const nlohmann::json& body);
// The two answers of the API: {"ok": true} and {"ok": false, "refusal": why}. An answer to an act
// or a dialog's answer also names the display's version once it was taken: the state at that
// version or later shows whether the procedure is still busy with it.
HttpResponse ok(std::optional<long> version = std::nullopt);
HttpResponse refusal(const std::string& why, int status = 200, std::optional<long> version = std::nullopt);
// A file brought in refused, as answered before or while it comes (with the safety headers).
HttpResponse refusedUpload(const UploadRefusal& why);

}  // namespace qrv
