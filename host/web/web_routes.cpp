/*
 * Turns a browser's HTTP requests into calls on the display and the host's context, and their
 * results into replies. onHead judges a request by its head and gives an upload a place to stream
 * to; onRequest then sorts the whole request into sign-in, long poll, session work or public work,
 * and the last two run on work lanes so the listener's thread is not held up. A long poll is
 * parked until a watcher thread sees the display's version move, its hold time passes or the
 * routes are released. The signed-in user's details are shared between threads under sessionMu_;
 * start must come before sign-ins and polls, which use listener_.
 */
#include "host/web/web_routes.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "assets_loans/picture_size.h"
#include "host/installation/host_session.h"
#include "host/web/web_api.h"
#include "host/web/static_files.h"
#include "host/web/web_display.h"
#include "runtime/values/text.h"

namespace qrv {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr auto kFailedSignInAnswer = std::chrono::milliseconds(500);  // slows guessing
constexpr size_t kLongestField = 256;  // user ids, passwords, company ids, procedure names

// An act or a dialog's answer, taken unless the display gave a reason why not; the version is read
// once the display has taken it, so the state at that version already shows it taken.
HttpResponse taken(const std::optional<std::string>& why, const WebDisplay& display) {
    const long version = display.version();
    // An empty reason is still a refusal, because the test is whether the optional holds a value
    // and not whether its text is empty. A click on a disabled control therefore comes back as
    // refused with nothing to say. The status stays 200 either way, so the page learns the outcome
    // from the JSON.
    return why ? refusal(*why, 200, version) : ok(version);
}

void send(const HttpReply& reply, HttpResponse r) {
    addSafetyHeaders(r);
    reply.send(std::move(r));
}

// Parses with exceptions turned off, so malformed text or an empty body gives a discarded value
// instead of a throw. Arrays, numbers and strings are turned away as well, because the callers
// look members up by key.
std::optional<json> bodyOf(const HttpRequest& r) {
    json body = json::parse(r.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    return body;
}

// A missing field, one that is not a string and one longer than kLongestField all read as "". For
// a sign-in that means a 257-character password is treated like an empty one and never reaches
// context_.signIn.
std::string fieldOf(const json& body, const char* name) {
    if (!body.contains(name) || !body[name].is_string()) return "";
    std::string s = body[name].get<std::string>();
    return s.size() > kLongestField ? "" : s;
}

// The number must fill the parameter: "12" gives 12, while "12x" stops after two of three
// characters and gives nothing. An empty text or a value too big for a long makes stol throw,
// which also ends as nothing, so callers have one case to handle.
std::optional<long> numberParam(const HttpRequest& r, const char* name) {
    try {
        size_t used = 0;
        std::string text = r.param(name);
        long n = std::stol(text, &used);
        if (used == text.size()) return n;
    } catch (const std::exception&) {}
    return std::nullopt;
}

// The type a browser needs to show a file written for the user.
std::string contentTypeOf(const std::filesystem::path& file) {
    // The extension is compared in lower case, so REPORT.PDF is treated like report.pdf. The cast
    // to unsigned char is needed because tolower is undefined for negative values, which a char
    // above 127 can be.
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".pdf") return "application/pdf";
    if (ext == ".txt" || ext == ".csv") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// Content-Disposition for a file name of any characters: a plain ASCII stand-in and the name itself
// percent-encoded (RFC 6266).
std::string dispositionOf(const std::string& name, bool inlineShown) {
    // Works byte by byte, so a letter that takes two bytes in UTF-8 becomes two underscores.
    // Quotes and backslashes are replaced too, since either would end or distort the quoted
    // filename, and control characters such as line breaks would break the header.
    std::string plainName;
    for (unsigned char c : name)
        plainName += c >= 0x20 && c < 0x7F && c != '"' && c != '\\' ? static_cast<char>(c) : '_';
    return std::string(inlineShown ? "inline" : "attachment") + "; filename=\"" + plainName + "\"; filename*=UTF-8''" +
           percentEncoded(name);
}

// A file brought in, written to the session's folder as it comes.
class UploadSink : public BodySink {
public:
    explicit UploadSink(std::unique_ptr<IncomingUpload> file) : file_(std::move(file)) {}
    // Passes on nothing when the piece was written, or the finished refusal response when the file
    // would not take it, for instance once it has grown past a limit.
    void take(std::string_view piece, Taken taken) override {
        std::optional<UploadRefusal> refused = file_->write(piece);
        taken(refused ? std::optional(refusedUpload(*refused)) : std::nullopt);
    }
    IncomingUpload& file() { return *file_; }

private:
    std::unique_ptr<IncomingUpload> file_;
};

// The question a file is brought in for: ?dialog=N (the open file dialog) or ?window=N (a window that
// takes dropped files).
std::pair<long, long> uploadQuestion(const HttpRequest& r) {
    // A parameter that is missing or not a number becomes 0, which the display takes as "not this
    // one". onHead and upload both call this on the same query, so a file is finished for the
    // question it was begun for.
    return {numberParam(r, "dialog").value_or(0), numberParam(r, "window").value_or(0)};
}

}  // namespace

WebRoutes::WebRoutes(DisplayServerContext& context, WebDisplay& display, std::filesystem::path webRoot,
                     RouteHolds holds)
    : context_(context),
      display_(display),
      webRoot_(std::move(webRoot)),
      longPollHold_(holds.longPoll),
      throttle_(holds.firstSignInPause),
      sessionLane_(4, 256),
      publicLane_(2, 256),
      signInLane_(1, 16) {
    // With a token given from outside, the session exists from the start and its details are
    // copied in at once. signIn tests the same token and then answers 404, so such a session
    // cannot be replaced from the browser.
    if (!context_.sessionToken.empty()) {
        sessions_.adopt(context_.sessionToken);
        session_ = context_.session;
    }
}

WebRoutes::~WebRoutes() {
    // Release has to come before the join: the watcher's loop ends only when released_ is set, so
    // joining first would wait forever.
    release();
    if (watcher_.joinable()) watcher_.join();
}

void WebRoutes::start(HttpListener& listener, int port) {
    // Set before the thread starts, because watchChanges posts through listener_ as soon as the
    // version moves.
    listener_ = &listener;
    port_ = port;
    watcher_ = std::thread([this] { watchChanges(); });
}

void WebRoutes::release() {
    // The exchange makes a second call, such as the destructor's after an earlier release, do
    // nothing. The flag is set before the waiters are woken, so the watcher sees it on waking and
    // a poll that arrives from now on is answered at once instead of parked. listener_ is null
    // when start was never called, and then there are no polls to finish.
    if (released_.exchange(true)) return;
    display_.releaseWaiters();
    if (listener_) listener_->post([this] { finishPolls([](const Poll&) { return true; }); });
}

HeadVerdict WebRoutes::onHead(const HttpRequest& head) {
    HeadVerdict v = apiHeadVerdict(
        head, servedLocally(port_), [&] { return holdsSession(head); }, "web display", display_.uploadLimits().perFile);
    // Nothing is begun for a request already refused, one without the session or one that is no
    // upload. This keeps a stranger's request from creating a file in the session's folder.
    if (v.refusal || !v.holdsSession || !isUpload(head)) return v;
    // A file brought in goes to its file as it comes; refused before it comes when it cannot be taken.
    const auto [dialog, window] = uploadQuestion(head);
    std::variant<std::unique_ptr<IncomingUpload>, UploadRefusal> begun =
        display_.beginUpload(dialog, window, head.param("name"), head.bodyLength);
    if (const UploadRefusal* why = std::get_if<UploadRefusal>(&begun)) v.refusal = refusedUpload(*why);
    else v.sink = std::make_shared<UploadSink>(std::move(std::get<std::unique_ptr<IncomingUpload>>(begun)));
    return v;
}

void WebRoutes::onRequest(HttpRequest request, HttpReply reply) {
    if (isSignIn(request)) return signIn(request, std::move(reply));
    // Sign-in is taken out first because its sender need not hold a session yet. Session routes
    // are closed to others with a 401; what remains for them is the public lane.
    const bool holder = holdsSession(request);
    if (isSessionRoute(request) && !holder) return send(reply, refusal("Sign in first.", 401));
    // Handled before the lane: a parked poll is just an entry in polls_, so many waiting browsers'
    // polls take up no lane thread. Without "since" the same path is an ordinary session request
    // answered at once.
    if (holder && request.method == "GET" && request.path == "/api/state" && request.hasParam("since"))
        return longPoll(request, std::move(reply));
    if (holder) {
        // The lane's work is a std::function, which may be copied; behind a shared pointer a copy
        // costs a pointer and not the request with its body.
        auto r = std::make_shared<HttpRequest>(std::move(request));
        return onLane(sessionLane_, std::move(reply), [this, r] { return sessionRequest(*r); });
    }
    auto r = std::make_shared<HttpRequest>(std::move(request));
    onLane(publicLane_, std::move(reply), [this, r] { return publicRequest(*r); });
}

void WebRoutes::onLane(WorkLane& lane, HttpReply reply, std::function<HttpResponse()> work) {
    // The lambda captures a copy of reply, so the one held here is still usable when the lane
    // turns the work away and the 503 has to be sent.
    if (!lane.post([reply, work = std::move(work)] { send(reply, work()); }))
        send(reply, plainResponse(503, "The server is busy. Try again in a moment."));
}

// ---- requests anyone may make ------------------------------------------------------------------------

HttpResponse WebRoutes::publicRequest(const HttpRequest& r) { return signedOutAnswer(r, webRoot_); }

HttpResponse WebRoutes::sessionInfo(bool holder) {
    // Session requests run on lane threads while signInChecked replaces session_ from the
    // listener, so the lock is held while the fields are copied into the JSON.
    std::lock_guard lk(sessionMu_);
    if (!holder || !session_) return jsonResponse(json{{"signedIn", false}});
    return jsonResponse(json{{"signedIn", true},
                             {"user", session_->userId},
                             {"company", session_->companyId},
                             {"companyName", session_->companyName},
                             {"period", session_->currentLabel}});
}

// ---- the session's requests -------------------------------------------------------------------------

HttpResponse WebRoutes::sessionRequest(const HttpRequest& r) {
    // Asked again although onRequest already did: the request may have waited in the lane while
    // the user signed out or someone else signed in. A route open to anyone is then still
    // answered, but as for a stranger.
    if (!holdsSession(r)) return isSessionRoute(r) ? refusal("Sign in first.", 401) : publicRequest(r);
    if (r.path == "/api/session") return sessionInfo(true);
    if (r.path == "/api/signout") return signOut();
    if (r.path == "/api/menu") {
        json menu = json::array();
        // An ordinary entry is named by menuKey, the same key startProcedure compares with. A
        // favourite also carries its number, and the page sends that back to start it.
        for (const MenuEntry& e : context_.menu)
            menu.push_back({{"group", e.group}, {"caption", e.caption}, {"procedure", menuKey(e)}});
        if (context_.favourites)
            for (const MenuEntry& e : context_.favourites())
                menu.push_back({{"group", e.group},
                                {"caption", e.caption},
                                {"procedure", e.procedure},
                                {"favourite", e.favourite}});
        return jsonResponse(menu);
    }
    if (r.path == "/api/start") return startProcedure(r);
    if (r.path == "/api/state") return jsonTextResponse(display_.stateText());
    if (r.path == "/api/act") return act(r);
    if (r.path == "/api/answer") return answer(r);
    if (r.path == "/api/files") return files(r);
    if (r.path == "/api/preview") return preview(r);
    if (r.path == "/api/download") return download(r);
    if (isUpload(r)) return upload(r);
    if (r.path == "/api/picture") return picture(r);
    return publicRequest(r);
}

HttpResponse WebRoutes::signOut() {
    // The lock is held to the end, so a sign-in that completes at the same moment cannot slip its
    // new session in between these steps and have it ended here. With windows open nothing is
    // changed. The cookie is set to an empty value so the browser stops presenting the old token.
    std::lock_guard lk(sessionMu_);
    if (display_.openWindowCount() > 0) return refusal("Close the open windows before signing out.");
    sessions_.end();
    session_.reset();
    display_.forgetOfferedFiles();
    if (context_.signOut) context_.signOut();
    HttpResponse out = ok();
    out.headers.emplace_back("Set-Cookie", BrowserSessions::setCookie(""));
    return out;
}

HttpResponse WebRoutes::startProcedure(const HttpRequest& r) {
    std::optional<json> body = bodyOf(r);
    if (!body) return refusal("The request cannot be read.", 400);
    std::string name = fieldOf(*body, "procedure");
    // A "favourite" member decides the case even when "procedure" is there too; the name is then
    // ignored.
    if (body->contains("favourite")) return startFavourite((*body)["favourite"]);
    // The name must equal the key of an entry in the menu, so a request cannot start a procedure
    // merely by knowing what it is called.
    bool offered = false;
    for (const MenuEntry& e : context_.menu) offered = offered || menuKey(e) == name;
    if (!offered) return refusal("The menu offers no such procedure.");
    try {
        context_.startProcedure(name, &display_);
    } catch (const std::exception& e) { return refusal(e.what()); }
    return ok(display_.version());
}

HttpResponse WebRoutes::startFavourite(const json& favourite) {
    // The range is tested on the 64-bit value before narrowing: 65537 cast to 16 bits would become
    // 1 and start another favourite. Zero, negative numbers, fractions and text are refused as
    // well; 1 to 65535 pass.
    if (!favourite.is_number_unsigned() || favourite.get<uint64_t>() == 0 || favourite.get<uint64_t>() > UINT16_MAX)
        return refusal("The request cannot be read.", 400);
    try {
        if (!context_.startFavourite || !context_.startFavourite(favourite.get<uint16_t>(), &display_))
            return refusal("That report is no longer one of your favorites.");
    } catch (const std::exception& e) { return refusal(e.what()); }
    return ok(display_.version());
}

HttpResponse WebRoutes::act(const HttpRequest& r) {
    std::optional<json> body = bodyOf(r);
    if (!body) return refusal("The request cannot be read.", 400);
    const std::optional<std::string> why = display_.act(*body);
    return taken(why, display_);
}

HttpResponse WebRoutes::answer(const HttpRequest& r) {
    std::optional<json> body = bodyOf(r);
    // Indexing a missing key adds a null member, which is not an integer, so a body without
    // "dialog" gets the same 400 as one where it is a string.
    if (!body || !(*body)["dialog"].is_number_integer()) return refusal("The request cannot be read.", 400);
    const std::optional<std::string> why = display_.answer((*body)["dialog"].get<long>(), *body);
    return taken(why, display_);
}

HttpResponse WebRoutes::files(const HttpRequest& r) {
    std::optional<long> dialog = numberParam(r, "dialog");
    if (!dialog) return refusal("dialog must be a number.", 400);
    std::optional<json> listing = display_.listFolder(*dialog, r.param("folder"));
    if (!listing) return refusal("That folder cannot be shown.", 404);
    return jsonResponse(*listing);
}

HttpResponse WebRoutes::download(const HttpRequest& r) {
    std::optional<long> id = numberParam(r, "file");
    if (!id) return refusal("file must be a number.", 400);
    std::optional<WebDisplay::Download> file = display_.download(*id);
    if (!file) return refusal("No such file was written for you.", 404);
    // A file that cannot be opened yields an empty string here and is told apart by is_open
    // afterwards, so a file that is really empty is still delivered, while one deleted since it
    // was offered gives a 404.
    std::ifstream in(file->path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (!in.is_open() || in.bad()) return refusal("The file " + file->name + " is no longer there.", 404);
    HttpResponse out;
    out.contentType = contentTypeOf(file->path);
    out.body = std::move(bytes);
    out.headers.emplace_back("Content-Disposition", dispositionOf(file->name, r.param("view") == "1"));
    return out;
}

// A file from the browser's machine (uploadQuestion), &name= its name there; the body is the file,
// written as it came (onHead).
HttpResponse WebRoutes::upload(const HttpRequest& r) {
    // The cast is unchecked and relies on onHead putting no other kind of sink on a request. It is
    // null when onHead began no file, and then there is nothing to finish.
    auto sink = std::static_pointer_cast<UploadSink>(r.sink);
    if (!sink) return refusal("The request cannot be read.", 400);
    const auto [dialog, window] = uploadQuestion(r);
    WebDisplay::Uploaded kept = display_.finishUpload(dialog, window, sink->file());
    // The file can have arrived whole and still be refused, because its dialog or window may have
    // closed while the bytes were coming.
    if (kept.refusal) return refusal(*kept.refusal, kept.status, display_.version());
    return jsonResponse(json{{"ok", true}, {"upload", kept.id}, {"name", kept.name}});
}

// The picture an image control of an open window shows: ?window=N&control=N.
HttpResponse WebRoutes::picture(const HttpRequest& r) {
    std::optional<long> window = numberParam(r, "window"), control = numberParam(r, "control");
    if (!window || !control) return refusal("window and control must be numbers.", 400);
    std::optional<std::filesystem::path> file = display_.pictureOf(*window, static_cast<int>(*control));
    // The picture must also be of a kind pictureSize recognises, since the content type is taken
    // from its contents and not from the file's extension. A size is present only when a file is,
    // so reading *file below is sound.
    std::optional<PictureSize> size = file ? pictureSize(file->string()) : std::nullopt;
    if (!size) return refusal("That control shows no picture.", 404);
    std::ifstream in(*file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (!in.is_open() || in.bad()) return refusal("The picture is no longer there.", 404);
    HttpResponse out;
    // JPEG and BMP are spelled out; another type is lower-cased into its name, so "GIF" would
    // become image/gif.
    out.contentType = size->type == "JPEG"  ? "image/jpeg"
                      : size->type == "BMP" ? "image/bmp"
                                            : "image/" + lower(size->type);
    out.body = std::move(bytes);
    return out;
}

HttpResponse WebRoutes::preview(const HttpRequest& r) {
    std::optional<long> dialog = numberParam(r, "dialog"), page = numberParam(r, "page");
    if (!dialog || !page) return refusal("dialog and page must be numbers.", 400);
    std::optional<std::string> png = display_.previewPage(*dialog, static_cast<int>(*page));
    if (!png) return refusal("There is no such page.", 404);
    HttpResponse out;
    out.contentType = "image/png";
    out.body = std::move(*png);
    return out;
}

// ---- signing in ---------------------------------------------------------------------------------------

void WebRoutes::signIn(const HttpRequest& r, HttpReply reply) {
    if (!context_.sessionToken.empty()) return send(reply, plainResponse(404, "Not found"));  // the server signs in
    std::optional<json> body = bodyOf(r);
    if (!body) return send(reply, refusal("The request cannot be read.", 400));
    if (display_.openWindowCount() > 0)
        return send(reply, refusal(sessions_.active() && !holdsSession(r)
                                       ? "Another browser is signed in and has windows open. Sign out there first."
                                       : "Close the open windows before signing in again."));
    // Comes after the other checks on purpose. Once admitted, a client stays "being checked" until
    // throttle_.finished is called, so an early return after this point would need to call it. The
    // three ends are a full lane, a failure and a success.
    SignInThrottle::Admission admission = throttle_.admit(r.client, Clock::now());
    if (!admission.admitted) return send(reply, refusal("A sign-in from this browser is still being checked.", 429));
    auto check = [this, client = r.client, user = fieldOf(*body, "user"), password = fieldOf(*body, "password"),
                  company = fieldOf(*body, "company"), reply]() mutable {
        checkSignIn(std::move(client), std::move(user), std::move(password), std::move(company), std::move(reply));
    };
    // A required pause is spent on the listener's timer, so no thread sleeps through it and other
    // browsers are served meanwhile.
    if (admission.wait > Clock::duration::zero())
        listener_->after(std::chrono::duration_cast<std::chrono::milliseconds>(admission.wait), std::move(check));
    else check();
}

// On the listener's thread: the check goes to the sign-in lane, its outcome comes back here.
void WebRoutes::checkSignIn(std::string client, std::string user, std::string password, std::string company,
                            HttpReply reply) {
    bool queued = signInLane_.post([this, client, user, password, company, reply] {
        std::optional<SessionInfo> opened;
        // Without a user id or password the check is skipped and opened stays empty, which then
        // goes the same way as a wrong password, with the same delay and text. An exception ends
        // likewise: its message goes to the error log, not to the browser.
        if (!user.empty() && !password.empty()) {
            try {
                opened = context_.signIn(user, password, company);
            } catch (const std::exception& e) { std::cerr << "web display: sign-in failed: " << e.what() << "\n"; }
        }
        listener_->post([this, client, opened, reply] { signInChecked(client, opened, reply); });
    });
    if (queued) return;
    // The lane was full, so the password was never tried. NotChecked ends the admission without
    // reporting a failed attempt.
    throttle_.finished(client, SignInThrottle::Outcome::NotChecked, Clock::now());
    send(reply, plainResponse(503, "The server is busy. Try again in a moment."));
}

void WebRoutes::signInChecked(const std::string& client, std::optional<SessionInfo> opened, HttpReply reply) {
    if (!opened) {
        // The session stays as it was; the client learns of the failure a little later and cannot
        // try again before it has.
        listener_->after(kFailedSignInAnswer, [this, client, reply] {
            throttle_.finished(client, SignInThrottle::Outcome::Failed, Clock::now());
            send(reply, refusal(kSignInRefused));
        });
        return;
    }
    throttle_.finished(client, SignInThrottle::Outcome::Succeeded, Clock::now());
    HttpResponse out = ok();
    {
        // The user's details, the list of offered files and the token change under one lock, so
        // sessionInfo and signOut see either the old session or the new one, not a mixture.
        std::lock_guard lk(sessionMu_);
        session_ = std::move(opened);
        display_.forgetOfferedFiles();  // what was written for the user before is not the new user's
        out.headers.emplace_back("Set-Cookie", BrowserSessions::setCookie(sessions_.begin()));
    }
    send(reply, std::move(out));
}

// ---- long polls ---------------------------------------------------------------------------------------

void WebRoutes::longPoll(const HttpRequest& r, HttpReply reply) {
    std::optional<long> since = numberParam(r, "since");
    if (!since) return send(reply, refusal("since must be a number.", 400));
    // The version is compared before parking, since a change the browser has not seen would
    // otherwise wait for the next one. A change right after this test is not lost: the watcher
    // posts its finishPolls to the listener, which runs it once this poll is in polls_.
    if (released_ || display_.version() > *since) return answerState(std::move(reply));
    const long id = ++lastPoll_;
    polls_.push_back({id, *since, std::move(reply)});
    // The timer finds its poll by id. If a change has answered it already, no entry matches and
    // the timer does nothing.
    listener_->after(longPollHold_, [this, id] { finishPolls([id](const Poll& p) { return p.id == id; }); });
}

void WebRoutes::answerState(HttpReply reply) {
    // The text is read when the lane gets to it, so it may be newer than the version that ended
    // the poll; the browser then simply continues from the later one.
    onLane(sessionLane_, std::move(reply), [this] { return jsonTextResponse(display_.stateText()); });
}

template <class Pred>
void WebRoutes::finishPolls(Pred pred) {
    // polls_ has no lock and is kept to the listener's thread, so other threads must come here
    // through listener_->post. The remaining polls are stored back before the finished ones are
    // answered, so none can be answered twice.
    std::vector<Poll> waiting, done;
    for (Poll& p : polls_) (pred(p) ? done : waiting).push_back(std::move(p));
    polls_ = std::move(waiting);
    for (Poll& p : done) answerState(std::move(p.reply));
}

// Wakes the parked polls whenever the display's version moves; the only thread that waits on it.
void WebRoutes::watchChanges() {
    long seen = display_.version();
    while (!released_) {
        // Returns after at most a second even without a change, so released_ is looked at
        // regularly; an unchanged version just goes round again. When the version moves from 7 to
        // 9, polls with since 7 or 8 are answered and one with since 9 stays parked.
        const long now = display_.waitForChange(seen, std::chrono::seconds(1));
        if (released_) break;
        if (now <= seen) continue;
        seen = now;
        listener_->post([this, now] { finishPolls([now](const Poll& p) { return p.since < now; }); });
    }
}

}  // namespace qrv
