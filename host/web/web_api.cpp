/*
 * Sorts the API's requests by route, judges their heads and builds the JSON answers.
 * apiHeadVerdict works from the head alone: the request guard comes first, then the session, then
 * the body limit of the route. The answers pass through jsonText and jsonTextResponse, so they
 * share one encoding and one content type.
 */
#include "host/web/web_api.h"

#include "host/web/session_uploads.h"
#include "host/web/static_files.h"

#include <iostream>
#include <utility>
#include <vector>

namespace qrv {

using nlohmann::json;

// Method and path must both match, so GET /api/act is not a session route. Sign-in and GET
// /api/session are left out because they must work for a browser that is signed out.
bool isSessionRoute(const HttpRequest& r) {
    static const std::vector<std::pair<std::string, std::string>> routes{
        {"POST", "/api/signout"}, {"GET", "/api/menu"},    {"POST", "/api/start"},  {"GET", "/api/state"},
        {"POST", "/api/act"},     {"POST", "/api/answer"}, {"GET", "/api/files"},   {"GET", "/api/preview"},
        {"GET", "/api/download"}, {"POST", "/api/upload"}, {"GET", "/api/picture"},
    };
    for (const auto& [method, path] : routes)
        if (r.method == method && r.path == path) return true;
    return false;
}

bool isSignIn(const HttpRequest& r) { return r.method == "POST" && r.path == "/api/signin"; }

bool isUpload(const HttpRequest& r) { return r.method == "POST" && r.path == "/api/upload"; }

HeadVerdict apiHeadVerdict(const HttpRequest& head, const ServedAs& as, const std::function<bool()>& holdsSession,
                           std::string_view server, size_t uploadLimit) {
    HeadVerdict v;
    RequestHeaders h{head.method, head.host, head.origin, head.contentType, head.path};
    if (const std::optional<std::string> why = refuseRequest(h, as)) {
        std::cerr << server << ": refused " << head.method << " " << head.path << ": " << *why << "\n";
        v.refusal = plainResponse(403, "Forbidden");
        addSafetyHeaders(*v.refusal);
        return v;
    }
    // Asked once, after the guard, so a request refused there never reaches the session lookup.
    v.holdsSession = holdsSession();
    if (isSessionRoute(head) && !v.holdsSession) {
        v.refusal = refusal("Sign in first.", 401);
        addSafetyHeaders(*v.refusal);
    } else if (isSignIn(head)) {
        v.bodyLimit = kSignInBody;
    } else if (isUpload(head)) {
        v.bodyLimit = uploadLimit;
        // The answer for a body over the limit is prepared here, where the limit is known, to be
        // sent if the body proves too large.
        v.tooLarge = refusedUpload({413, uploadTooLarge(uploadLimit)});
        v.bodyTimeout = kUploadBodyTime;
    } else if (head.method == "POST" && v.holdsSession) {
        // Covers a signed-in POST to any other path, whether or not it is a session route.
        v.bodyLimit = kSessionBody;
    }
    return v;
}

HttpResponse signedOutAnswer(const HttpRequest& r, const std::filesystem::path& webRoot) {
    if (r.method == "GET" && r.path == "/api/session") return jsonResponse(json{{"signedIn", false}});
    // API paths are turned away before the file lookup, so a signed-out browser gets the same 404
    // for each of them.
    if (r.method != "GET" || r.path.starts_with("/api/")) return plainResponse(404, "Not found");
    std::optional<StaticFile> f = readStaticFile(webRoot, r.path);
    if (!f) return plainResponse(404, "Not found");
    HttpResponse out;
    out.contentType = f->contentType;
    out.body = std::move(f->body);
    return out;
}

HttpResponse jsonResponse(const json& body, int status) { return jsonTextResponse(jsonText(body), status); }

HttpResponse jsonTextResponse(std::string text, int status) {
    HttpResponse r;
    r.status = status;
    r.contentType = "application/json; charset=utf-8";
    r.body = std::move(text);
    return r;
}

// The default error handler would throw on text that is not UTF-8. The output must stay compact
// (-1), as WebDisplay::stateText cuts and joins these texts at their first brace.
std::string jsonText(const json& body) { return body.dump(-1, ' ', false, json::error_handler_t::replace); }

namespace {
HttpResponse apiAnswer(json body, int status, std::optional<long> version) {
    if (version) body["version"] = *version;
    return jsonResponse(body, status);
}
}  // namespace

HttpResponse ok(std::optional<long> version) { return apiAnswer(json{{"ok", true}}, 200, version); }

HttpResponse refusal(const std::string& why, int status, std::optional<long> version) {
    return apiAnswer(json{{"ok", false}, {"refusal", why}}, status, version);
}

HttpResponse refusedUpload(const UploadRefusal& why) {
    HttpResponse r = refusal(why.why, why.status);
    addSafetyHeaders(r);
    return r;
}

}  // namespace qrv
