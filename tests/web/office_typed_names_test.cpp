// File names typed by a second user of the office server into each of the ledger's file-name
// fields, as that user's browser sends them: a full path outside the installation, one climbing out
// of it, one through a link inside it that leads out, a company's database, the installation's control
// and settings folders, and the first user's file brought in from their computer are each refused with
// a message naming the file as typed; nothing is written there and nothing of those files reaches
// the browser. The first user's file is shown in its field by its own name.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "support/run_command.h"
#include "tests/web/office_client.h"

namespace {

using nlohmann::json;
using qrvtest::OfficeBrowser;
using qrvtest::OfficeUnderTest;
namespace fs = std::filesystem;

constexpr const char* kSecret = "password=Concrete-Pump-88";
constexpr const char* kBatch = "Posting Batch";
constexpr const char* kSeed =
    "start BROWSEGLBATCH\npress ?INSERT:3\ntype ?GLB:DESCRIPTION Posting Batch\npress ?OK\npick ?BROWSE:1 1\n"
    "press ?INSERT\ntype ?GLTG:Description Equipment rent\npress ?INSERT\ntype ?GLTB:AccountNumber 61000000\n"
    "type ?DEBITAMOUNT 1200\npress ?OK\ntype ?GLTB:AccountNumber 10100000\npress ?FINISH\npress ?OK\n"
    "press ?CANCEL\npress ?OK\npress ?CANCEL\npress ?CLOSE\n";

struct Named {
    std::string typed;
    fs::path reaches;
};

std::string linesOf(const json& dialog) {
    std::string text;
    for (const json& line : dialog.value("lines", json::array()))
        text += (text.empty() ? "" : " ") + line.get<std::string>();
    return text;
}

std::string textOfControl(const json& window, const std::string& equate) {
    for (const json& c : window["controls"])
        if (c.value("equate", "") == equate) return c.value("text", "");
    return "";
}

// The window on top once the browser is quiet, when its title holds `title`.
std::optional<json> onTop(OfficeBrowser& b, const std::string& title) {
    json top;
    const bool shown = b.waitFor([&](const json& s) {
                            if (s.value("busy", true) || !s["dialogs"].empty() || s["windows"].empty()) return false;
                            top = s["windows"].back();
                            return top.value("title", "").find(title) != std::string::npos;
                        }).has_value();
    return shown ? std::optional(top) : std::nullopt;
}

// The next question the browser is asked; a report's preview on the way is closed unprinted.
std::optional<json> nextQuestion(OfficeBrowser& b) {
    for (int previews = 0; previews < 4; ++previews) {
        std::optional<json> s = b.waitFor([](const json& st) { return !st["dialogs"].empty(); });
        if (!s) return std::nullopt;
        const json d = (*s)["dialogs"][0];
        if (d.value("kind", "") != "preview") return d;
        b.post("/api/answer", json{{"dialog", d["id"]}, {"print", false}});
    }
    return std::nullopt;
}

// Waits until the browser is quiet, closing the report previews that show meanwhile unprinted.
void closePreviews(OfficeBrowser& b) {
    b.waitFor([&](const json& s) {
        if (s.value("busy", true)) return false;
        if (s["dialogs"].empty()) return true;
        if (s["dialogs"][0].value("kind", "") == "preview")
            b.post("/api/answer", json{{"dialog", s["dialogs"][0]["id"]}, {"print", false}});
        return false;
    });
}

// The message refusing the name, answered; nothing of the files the names reach in the browser.
void expectRefused(OfficeBrowser& b, const Named& n, const char* doing) {
    const std::optional<json> d = nextQuestion(b);
    ASSERT_TRUE(d && d->value("kind", "") == "message") << n.typed << (d ? d->dump() : std::string(" no question"));
    const std::string text = linesOf(*d);
    EXPECT_TRUE(text.starts_with("The file " + n.typed + " ")) << text;
    EXPECT_NE(text.find(std::string(" cannot be ") + doing + "."), std::string::npos) << text;
    b.answer(*d, 1);
    const std::string state = b.get("/api/state").dump();
    for (const char* leaked : {kSecret, "SQLite format", "[Web]", "Trans #"})
        EXPECT_EQ(state.find(leaked), std::string::npos) << n.typed << ": " << leaked;
}

class OfficeTypedNames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(office.running());
        outside = office.home().parent_path() / "outside";
        fs::create_directories(outside);
        std::ofstream(outside / "secret.txt") << kSecret << "\n";
        fs::create_directory_symlink(outside, office.home() / "away");
        // A batch with an entry, for the export, entered at a station of its own.
        const fs::path seed = office.home().parent_path() / "seed.txt";
        std::ofstream(seed) << kSeed;
        const qrv::test::CommandResult seeded =
            qrv::test::runCommand({QRV_HOST_PROGRAM, "--home", office.home().string(), "--user", "ACC", "--password",
                                   qrvtest::kOfficePassword, "--company", "DEMO", "script", seed.string()});
        ASSERT_EQ(seeded.status, 0) << seeded.output;
        ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
        ASSERT_TRUE(acc.signIn("ACC").value("ok", false));
    }

    // The first user's statement file brought in from their computer through the reconciliation's
    // "...": shown in its field by its own name; answers where the server keeps it.
    fs::path statementBroughtInByTheFirstUser() {
        std::optional<json> wizard = statementStep(adm, 1);
        if (!wizard) return {};
        adm.act(*wizard, "press", "?LookupFile");
        const std::optional<json> question = nextQuestion(adm);
        if (!question || question->value("kind", "") != "file") return {};
        const json kept = adm.upload(
            "/api/upload?dialog=" + std::to_string((*question)["id"].get<long>()) + "&name=checking%20statement.ofx",
            "OFXHEADER:100\r\n<OFX>\r\n");
        EXPECT_TRUE(kept.value("ok", false)) << kept.dump();
        adm.post("/api/answer", json{{"dialog", (*question)["id"]}, {"uploads", {kept.value("upload", 0L)}}});
        // Whatever the wizard says of the file names it by its own name, never by the server's path.
        for (std::optional<json> d; (d = nextQuestion(adm)) && d->value("kind", "") == "message";) {
            EXPECT_EQ(linesOf(*d).find("uploads/"), std::string::npos) << linesOf(*d);
            EXPECT_EQ(linesOf(*d).find(office.home().string()), std::string::npos) << linesOf(*d);
            adm.answer(*d, 1);
            if (adm.get("/api/state")["dialogs"].empty()) break;
        }
        wizard = onTop(adm, "Bank Statement Reconciliation");
        EXPECT_EQ(wizard ? textOfControl(*wizard, "?GLM:BankFilename") : std::string("no wizard"),
                  "checking statement.ofx");
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(office.home() / "uploads"))
            if (e.is_regular_file()) return e.path();
        return {};
    }

    // The reconciliation wizard of the list's account in `row` at its statement step.
    static std::optional<json> statementStep(OfficeBrowser& b, int row) {
        if (!b.start("BROWSEGLREC").value("ok", false)) return std::nullopt;
        std::optional<json> list = onTop(b, "Bank Statement Reconciliation");
        if (!list) return std::nullopt;
        b.act(*list, "select", "?Browse:1", json{{"row", row}});
        b.act(*list, "press", "?Reconcile");
        std::optional<json> wizard;
        b.waitFor([&](const json& s) {
            if (s.value("busy", true)) return false;
            if (!s["dialogs"].empty()) {  // what the wizard says as it opens
                b.answer(s["dialogs"][0], 1);
                return false;
            }
            if (s["windows"].size() < 2 || qrvtest::controlId(s["windows"].back(), "?GLM:AUTORECONCILE") < 0)
                return false;
            wizard = s["windows"].back();
            return true;
        });
        if (!wizard) return std::nullopt;
        b.act(*wizard, "check", "?GLM:AUTORECONCILE", json{{"on", true}});
        b.act(*wizard, "press", "?Next");
        b.waitFor([&](const json& s) {
            if (s.value("busy", true)) return false;
            if (!s["dialogs"].empty()) {
                b.answer(s["dialogs"][0], 1);
                return false;
            }
            const json& top = s["windows"].back();
            for (const json& c : top["controls"])
                if (c.value("equate", "") == "?GLM:BankFilename" && c.value("visible", false)) {
                    wizard = top;
                    return true;
                }
            return false;
        });
        return wizard;
    }

    // The names the second user may not give, of a file called `name` in each place.
    std::vector<Named> forbidden(const std::string& name, const fs::path& broughtIn) const {
        const fs::path home = office.home();
        return {
            {(outside / name).string(), outside / name},
            {"../outside/" + name, outside / name},
            {"away/" + name, outside / name},
            {"companies/DEMO/company.sqlite-journal", home / "companies" / "DEMO" / "company.sqlite-journal"},
            {"control/" + name, home / "control" / name},
            {"settings/" + name, home / "settings" / name},
            {fs::relative(broughtIn.parent_path(), home).generic_string() + "/" + name, broughtIn.parent_path() / name},
        };
    }
    std::vector<Named> toRead(const fs::path& broughtIn) const {
        std::vector<Named> out = forbidden("secret.txt", broughtIn);
        out[3] = {"companies/DEMO/company.sqlite", office.home() / "companies" / "DEMO" / "company.sqlite"};
        out[4] = {"control/control.sqlite", office.home() / "control" / "control.sqlite"};
        out[5] = {"settings/Quorvel.ini", office.home() / "settings" / "Quorvel.ini"};
        out[6] = {fs::relative(broughtIn, office.home()).generic_string(), broughtIn};
        return out;
    }

    OfficeUnderTest office;
    OfficeBrowser adm{office.port()}, acc{office.port(), "127.0.0.2"};
    fs::path outside;
};

TEST_F(OfficeTypedNames, EachFileNameFieldRefusesWhatTheSecondUserMayNotName) {
    const fs::path broughtIn = statementBroughtInByTheFirstUser();
    ASSERT_FALSE(broughtIn.empty());
    const std::vector<Named> reads = toRead(broughtIn), writes = forbidden("written.txt", broughtIn);

    // The batch desk's import: a source's file, previewed; the outside journal's conversion table.
    ASSERT_TRUE(acc.start("BROWSEGLBATCH").value("ok", false));
    std::optional<json> desk = qrvtest::deskShowing(acc, kBatch);
    ASSERT_TRUE(desk);
    acc.act(*desk, "select", "?BROWSE:1", json{{"row", qrvtest::rowWith(*desk, "?BROWSE:1", kBatch)}});
    acc.act(*onTop(acc, qrvtest::kBatchDesk), "press", "?IMPORT");
    std::optional<json> import = onTop(acc, "Import GL Transactions");
    ASSERT_TRUE(import);
    acc.act(*import, "select", "?Browse:1",
            json{{"row", qrvtest::rowWith(*import, "?Browse:1", "Transactions Exported")}});
    for (const Named& n : reads) {
        acc.act(*onTop(acc, "Import GL Transactions"), "press", "?Change");
        std::optional<json> form = onTop(acc, "Changing a GL Transaction Import Source");
        ASSERT_TRUE(form);
        acc.act(*form, "type", "?JCL:NameFrom", json{{"text", n.typed}});
        acc.act(*form, "press", "?OK");
        acc.act(*onTop(acc, "Import GL Transactions"), "press", "?Preview");
        expectRefused(acc, n, "read");
    }
    acc.act(*onTop(acc, "Import GL Transactions"), "press", "?EditConversion");
    for (const Named& n : reads) {
        std::optional<json> table = onTop(acc, "Account Conversion Table");
        ASSERT_TRUE(table);
        acc.act(*table, "type", "?JCL:NameTo", json{{"text", n.typed}});
        expectRefused(acc, n, "read");
    }
    acc.act(*onTop(acc, "Account Conversion Table"), "press", "?Close");
    acc.act(*onTop(acc, "Import GL Transactions"), "press", "?Close");

    // The batch export.
    acc.act(*onTop(acc, qrvtest::kBatchDesk), "press", "?EXPORT");
    for (const Named& n : writes) {
        std::optional<json> exporting = onTop(acc, "General Ledger Batch Export");
        ASSERT_TRUE(exporting);
        acc.act(*exporting, "type", "?ExportFilename", json{{"text", n.typed}});
        acc.act(*exporting, "press", "?Proceed");
        expectRefused(acc, n, "written");
        EXPECT_FALSE(fs::exists(n.reaches)) << n.typed;
    }
    acc.act(*onTop(acc, "General Ledger Batch Export"), "press", "?Cancel");

    // The statement file of the reconciliation (of another account than the first user's).
    std::optional<json> wizard = statementStep(acc, 2);
    ASSERT_TRUE(wizard);
    for (const Named& n : reads) {
        acc.act(*onTop(acc, "Bank Statement Reconciliation"), "type", "?GLM:BankFilename", json{{"text", n.typed}});
        expectRefused(acc, n, "read");
    }

    // The text files of the trial balance and of the statements, written as the set prints.
    const std::vector<std::array<const char*, 3>> lists = {
        {"BROWSEGLTRIALBALANCELIMITS", "Trial Balance Listing", "Trial Balance Listing  ("},
        {"BROWSEGLFINANCIALLIMITS", "Financial Statement Printing", "Financial Statement  ("}};
    for (const auto& [list, listTitle, form] : lists) {
        ASSERT_TRUE(acc.start(list).value("ok", false)) << list;
        std::optional<json> sets = onTop(acc, listTitle);
        ASSERT_TRUE(sets) << list;
        acc.act(*sets, "press", "?Insert");
        std::optional<json> set = onTop(acc, form);
        ASSERT_TRUE(set) << list;
        acc.act(*set, "type", "?GLL:ReportTitle", json{{"text", "Typed names"}});
        acc.act(*set, "check", "?GLL:INCLUDECLEARED", json{{"on", true}});
        for (const Named& n : writes) {
            set = onTop(acc, form);
            ASSERT_TRUE(set) << list;
            acc.act(*set, "type", "?GLL:Filename", json{{"text", n.typed}});
            acc.act(*set, "press", "?SaveAndPrint");
            expectRefused(acc, n, "written");
            closePreviews(acc);  // the report itself is shown after the refusal
            EXPECT_FALSE(fs::exists(n.reaches)) << n.typed;
        }
    }

    // The report designer's Open: the name typed into its file question.
    ASSERT_TRUE(acc.start("PRINTGLTRANSSC/DESIGN").value("ok", false));
    acc.act(*onTop(acc, "Report Designer"), "press", "?Open");
    const std::optional<json> question = nextQuestion(acc);
    ASSERT_TRUE(question && question->value("kind", "") == "file");
    for (const Named& n : reads) {
        const json refused = acc.post("/api/answer", json{{"dialog", (*question)["id"]}, {"path", n.typed}});
        EXPECT_FALSE(refused.value("ok", true)) << n.typed;
        EXPECT_NE(refused.value("refusal", ""), "") << n.typed;
    }
    const std::string state = acc.get("/api/state").dump();
    EXPECT_EQ(state.find(kSecret), std::string::npos);
    EXPECT_EQ(acc.get("/api/state")["dialogs"].size(), 1u);  // the question stays open
}

}  // namespace
