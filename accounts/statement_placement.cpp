/*
 * Keeps an account's place on a statement as a list of rows in memory and writes it back in one
 * go. load() must come first: it turns the stored line items into rows and keeps the scope that
 * save() works on. The drop, drag and move methods then change only that list, turning the
 * account's row into a master's member or a single line to suit its neighbours. save() takes the
 * account off its old line items before writing the place the list shows. Row numbers passed in
 * and returned are 1-based, so row p is rows_[p - 1] and rows_[p] is the row below it.
 */
#include "accounts/statement_placement.h"

#include <algorithm>
#include <map>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "runtime/values/clock.h"
#include "runtime/records/file_manager.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"
#include "statement_design/sort_positions.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

constexpr size_t kRowTextWidth = 50;
constexpr const char* kMemberIndent = "    ";

std::string cutTo(std::string_view s, size_t width) { return leftJustify(padTo(s, width), width); }

// The first occurrence of the token becomes a blank, the value and a blank, cut to 50 characters.
void replaceToken(std::string& text, std::string_view token, std::string_view value) {
    // The blanks are added even where the text has its own: "As of [Date]" with 12/31/24 gives "As
    // of", two blanks and the date. Text without the token is left as it is.
    const size_t at = text.find(token);
    if (at == std::string::npos) return;
    text = cutTo(text.substr(0, at) + " " + std::string(value) + " " + text.substr(at + token.size()), kRowTextWidth);
}

// A heading with no type, or one that is neither left nor page, counts as centered.
PlacementRowKind headingRowKind(std::optional<HeadingKind> heading) {
    if (heading == HeadingKind::Left) return PlacementRowKind::LeftHeading;
    if (heading == HeadingKind::Page) return PlacementRowKind::PageHeading;
    return PlacementRowKind::CenteredHeading;
}

bool isMasterRow(PlacementRowKind kind) {
    return kind == PlacementRowKind::Master || kind == PlacementRowKind::MasterMember;
}

bool isAccountMember(const GLGRPMEMRecord& m) { return memberKind(m) == MemberKind::Account; }

// Reads through the GLM1 alias, so the lookup does not use the GLM buffer. An account that is not
// found gives an empty description, and its row then shows the number alone.
std::string accountDescription(std::string_view account) {
    FileManager& alias = access(GLMASTERALIASDescriptor(), &GLM1);
    alias.clearBuffer();
    GLM1.AccountNumber = std::string(account);
    return alias.tryFetch("KEYACCOUNT") == 0 ? clip(GLM1.Description.str()) : std::string();
}

// Holds a copy of the record, because GLG is one shared buffer that the next read overwrites.
// Callers can therefore read and write GLG while they go through the list.
struct LineItem {
    GLGROUPRecord line;
    bool incomePart = false;
};

// The line items in sort order, each with whether it lies in the income statement part.
std::vector<LineItem> lineItems(const PlacementScope& scope, bool everyFormat) {
    std::vector<LineItem> out;
    FileManager& f = access(GLG);
    f.set("KeySortID");
    bool income = false;
    while (f.tryNext() == 0) {
        // Passed over before the start flag is looked at, so with one format wanted, another
        // format's start cannot switch this one to the income part.
        if (!everyFormat && GLG.StatementID != scope.format) continue;
        // Once set, the flag stays set for the rest of the run, and the item that carries the
        // start mark already belongs to the income part.
        if (GLG.STATEMENTSTART == 1) income = true;
        out.push_back({GLG, income});
    }
    return out;
}

// Only income items can be passed over: balance sheet items show for every department, and so do
// income items marked to print for all departments.
bool departmentPassedOver(const PlacementScope& scope, const LineItem& item) {
    return scope.departments && item.incomePart && !sameText(item.line.DepartmentID.str(), scope.department) &&
           item.line.PrintAllDepartments == 0;
}

Result deleteMembers(const std::vector<GLGRPMEMRecord>& members) {
    for (const GLGRPMEMRecord& m : members)
        if (Result failure = deleteMember(m.RECORDID); failure.failed()) return failure;
    return {};
}

}  // namespace

std::string_view placementRowKindText(PlacementRowKind kind) {
    switch (kind) {
        case PlacementRowKind::CenteredHeading: return "Centered Heading";
        case PlacementRowKind::LeftHeading: return "Left Heading";
        case PlacementRowKind::PageHeading: return "Page Heading";
        case PlacementRowKind::SingleAccount: return "Single Account";
        case PlacementRowKind::Master: return "Master Line Item";
        case PlacementRowKind::MasterMember: return "Member of Master Item";
        case PlacementRowKind::Total: return "Totaling Line Item";
    }
    return {};
}

// The order matters: the tokens are filled in first, then everything from "[Heading]" on is
// dropped, and last the blanks at both ends go. A text that starts with "[Heading]" comes out
// empty.
std::string placementHeadingText(std::string_view description, const PlacementScope& scope, std::string_view today) {
    std::string text = cutTo(description, kRowTextWidth);
    replaceToken(text, "[Date]", scope.periodEnd);
    replaceToken(text, "[Company]", clip(scope.companyName));
    replaceToken(text, "[Today]", today);
    if (const size_t at = text.find("[Heading]"); at != std::string::npos) text = leftJustify(text, at);
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : clip(text.substr(first));
}

StatementPlacement::StatementPlacement(std::string account, std::string description,
                                       std::optional<DebitCredit> debitCredit)
    : account_(clip(account)), description_(clip(description)), debitCredit_(debitCredit) {}

void StatementPlacement::load(const PlacementScope& scope) {
    scope_ = scope;
    rows_.clear();
    const std::string today = formatPicture(qrv::today(), "@d1");
    // With multipleFormats off, the items of every format are listed, while the methods behind
    // save() work on scope_.format alone.
    for (const LineItem& item : lineItems(scope, !scope.multipleFormats)) {
        const GLGROUPRecord& g = item.line;
        // A consolidation item is not listed; when it starts the income part, the part still starts there.
        if (sameText(g.DepartmentID.str(), "CON")) continue;
        // True when part and item disagree: an income item while the balance sheet is shown, or a
        // balance sheet item while the income statement is shown.
        if ((scope.part == StatementPart::BalanceSheet) == item.incomePart) continue;
        if (departmentPassedOver(scope, item)) continue;
        PlacementRow base;
        base.groupId = g.GROUPID;
        base.department = item.incomePart ? clip(g.DepartmentID.str()) : "BAL";
        base.sortId = g.SortID;
        const std::optional<LineItemKind> kind = lineItemKind(g);
        // Adds one row per account member, each with the line item's own group and sort numbers. A
        // single-account line without an account member therefore gives no row at all.
        auto memberRows = [&](bool ofMaster) {
            for (const GLGRPMEMRecord& m : membersOf(g.GROUPID)) {
                if (!isAccountMember(m)) continue;
                PlacementRow r = base;
                r.account = clip(m.MemberAccount.str());
                r.text = (ofMaster ? kMemberIndent : "") + r.account + " " + accountDescription(r.account);
                r.kind = ofMaster ? PlacementRowKind::MasterMember : PlacementRowKind::SingleAccount;
                // Compared by the stored member account, so the edited account is marked both on
                // its own line and under a master.
                r.edited = sameText(r.account, account_);
                rows_.push_back(std::move(r));
            }
        };
        if (kind == LineItemKind::Heading) {
            PlacementRow r = base;
            r.kind = headingRowKind(kindOf<HeadingKind>(g.HEADINGTYPE.str()));
            r.text = placementHeadingText(g.Description.str(), scope, today);
            rows_.push_back(std::move(r));
        } else if (kind == LineItemKind::SingleAccount) {
            memberRows(false);
        } else if (kind == LineItemKind::Master || kind == LineItemKind::Total) {
            PlacementRow r = base;
            r.kind = kind == LineItemKind::Master ? PlacementRowKind::Master : PlacementRowKind::Total;
            r.text = clip(g.Description.str());
            rows_.push_back(std::move(r));
            // The master's row goes in before its members; writePlace() relies on this when it
            // looks upwards for the master.
            if (kind == LineItemKind::Master) memberRows(true);
        }
    }
    changed_ = false;
}

// The first marked row counts if there are several.
int StatementPlacement::accountRow() const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].edited) return static_cast<int>(i) + 1;
    return 0;
}

// Neither the rows already in the list nor changed_ are touched, so a new description alone does
// not make save() write anything.
void StatementPlacement::describe(std::string_view description, std::optional<DebitCredit> debitCredit) {
    description_ = clip(description);
    debitCredit_ = debitCredit;
}

std::string StatementPlacement::dragAreaText() const { return cutTo(account_ + " " + description_, 52); }

// A row starts out as a single account with group and sort number 0; makeMember() then adds the
// indent where needed.
PlacementRow StatementPlacement::accountRowOf(bool member) const {
    PlacementRow r;
    r.account = account_;
    r.department = "0";
    r.edited = true;
    r.text = account_ + " " + description_;
    if (member) makeMember(r);
    else makeSingle(r);
    return r;
}

void StatementPlacement::makeMember(PlacementRow& r) const {
    // Keeps the indent from being added twice to a row that is already a member.
    if (r.kind == PlacementRowKind::MasterMember) return;
    r.kind = PlacementRowKind::MasterMember;
    r.text = kMemberIndent + r.text;
}

// Undoes makeMember() by stripping all leading blanks, so it can also be called on a row that has
// no indent.
void StatementPlacement::makeSingle(PlacementRow& r) const {
    r.kind = PlacementRowKind::SingleAccount;
    const size_t first = r.text.find_first_not_of(' ');
    r.text = first == std::string::npos ? std::string() : r.text.substr(first);
}

bool StatementPlacement::dropAsks(int a) const {
    if (a < 1 || a > static_cast<int>(rows_.size()) || rows_[a - 1].kind != PlacementRowKind::MasterMember)
        return false;
    // The end of the list is tested first, since rows_[a] would lie past it. With a master, two
    // members and a total in rows 1 to 4, a drop on row 2 does not ask and a drop on row 3 does.
    return a == static_cast<int>(rows_.size()) || rows_[a].kind != PlacementRowKind::MasterMember;
}

int StatementPlacement::dropFromDragArea(int a, bool addToMaster) {
    // Refused while the account has a row, which keeps it from being dropped in twice.
    if (a < 1 || a > static_cast<int>(rows_.size()) || assigned()) return 0;
    const PlacementRowKind onto = rows_[a - 1].kind;
    // On a master or between two of its members the account can only become a member; below the
    // last member the user's answer decides.
    const bool member =
        onto == PlacementRowKind::Master || (onto == PlacementRowKind::MasterMember && (!dropAsks(a) || addToMaster));
    rows_.insert(rows_.begin() + a, accountRowOf(member));
    changed_ = true;
    return a + 1;
}

int StatementPlacement::dragWithin(int s, int a) {
    const int n = static_cast<int>(rows_.size());
    // Row a + 1 already lies directly below row a, so dragging it there would change nothing.
    if (s < 1 || s > n || a < 1 || a > n || !rows_[s - 1].edited || s == a || s == a + 1) return 0;
    PlacementRow moving = rows_[s - 1];
    rows_.erase(rows_.begin() + (s - 1));
    // Taking the row out shifts the rows after it up by one. Dragging row 5 below row 2 gives 3;
    // dragging row 2 below row 5 gives 5, as the old row 5 is now row 4. The result is at least 2,
    // so there is a row above to look at.
    const int to = a < s ? a + 1 : a;  // the position the row takes
    rows_.insert(rows_.begin() + (to - 1), std::move(moving));
    PlacementRow& r = rows_[to - 1];
    // The row above decides the kind, without asking: below a master or one of its members the row
    // is a member, anywhere else a single line.
    const bool belowMaster = isMasterRow(rows_[to - 2].kind);
    if (r.kind == PlacementRowKind::SingleAccount && belowMaster) makeMember(r);
    else if (r.kind == PlacementRowKind::MasterMember && !belowMaster) makeSingle(r);
    changed_ = true;
    return to;
}

// Joining or leaving a master is part of the move. With master, member B and single A, the first
// call makes A a member in place, the second puts it above B, and the third puts it above the
// master as a single line.
int StatementPlacement::moveUp() {
    const int p = accountRow();
    if (p == 0) return 0;
    changed_ = true;
    if (p == 1) return 0;
    PlacementRow& r = rows_[p - 1];
    const PlacementRowKind above = rows_[p - 2].kind;
    if (r.kind == PlacementRowKind::SingleAccount && above == PlacementRowKind::MasterMember) {
        makeMember(r);
        return p;
    }
    const bool leavesMaster = r.kind == PlacementRowKind::MasterMember && above == PlacementRowKind::Master;
    std::swap(rows_[p - 1], rows_[p - 2]);
    // After the swap r refers to the other row, so the account's row is addressed by its new
    // index.
    if (leavesMaster) makeSingle(rows_[p - 2]);
    return p - 1;
}

// The mirror of moveUp(): a last member first becomes a single line in place and passes the next
// row on the following call, while a single line above a master moves below it as its first
// member.
int StatementPlacement::moveDown() {
    const int p = accountRow();
    if (p == 0) return 0;
    changed_ = true;
    if (p == static_cast<int>(rows_.size())) return 0;
    PlacementRow& r = rows_[p - 1];
    const PlacementRowKind below = rows_[p].kind;
    if (r.kind == PlacementRowKind::MasterMember && below != PlacementRowKind::MasterMember) {
        makeSingle(r);
        return p;
    }
    const bool joinsMaster = r.kind == PlacementRowKind::SingleAccount && below == PlacementRowKind::Master;
    std::swap(rows_[p - 1], rows_[p]);
    if (joinsMaster) makeMember(rows_[p]);
    return p + 1;
}

void StatementPlacement::remove() {
    const int p = accountRow();
    if (p == 0) return;
    rows_.erase(rows_.begin() + (p - 1));
    changed_ = true;
}

Result StatementPlacement::save() {
    if (!changed_) return {};
    // The account leaves its old place and takes its new one as one unit of work.
    const std::vector<PlacementRow> rowsBefore = rows_;
    // placeSingle() stores new numbers in the account's row, so the rows are put back on failure;
    // otherwise the list would name a line item that was never kept. The descriptions come second,
    // so that they also reach a line just added.
    const Result saved = UnitOfWork({&GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor()}, "Save").run([&] {
        if (Result placed = writePlace(); placed.failed()) return placed;
        return describeSingleLines();
    });
    if (saved.ok()) changed_ = false;
    else rows_ = rowsBefore;  // still to be saved
    return saved;
}

// The account's single-account lines of the format carry its description and debit/credit as they
// are now (a line placed before the description was typed takes the one being saved).
Result StatementPlacement::describeSingleLines() const {
    FileManager& f = access(GLG);
    f.clearBuffer();
    GLG.StatementID = scope_.format;
    f.setAt("KEYSTATEMENTID");
    // The numbers are gathered first and the records updated afterwards, because fetching by
    // KEYGROUPID uses the same file and buffer as the read along KEYSTATEMENTID. Only lines that
    // differ are written.
    std::vector<uint16_t> lines;
    while (f.tryNext() == 0 && GLG.StatementID == scope_.format)
        if (lineItemKind(GLG) == LineItemKind::SingleAccount && sameText(GLG.AccountNumber.str(), account_) &&
            (clip(GLG.Description.str()) != description_ || GLG.CREDITDEBIT != letterOf(debitCredit_)))
            lines.push_back(GLG.GROUPID);
    for (uint16_t id : lines) {
        f.clearBuffer();
        GLG.GROUPID = id;
        if (f.tryFetch("KEYGROUPID") != 0) continue;
        GLG.Description = description_;
        GLG.CREDITDEBIT = letterOf(debitCredit_);
        if (Result saved = f.updated("Saving GLGroup"); saved.failed()) return saved;
    }
    return {};
}

Result StatementPlacement::writePlace() {
    const int p = accountRow();
    const bool single = p && rows_[p - 1].kind == PlacementRowKind::SingleAccount;
    const bool member = p && rows_[p - 1].kind == PlacementRowKind::MasterMember;
    // The nearest master above the account's row; it stays 0 for a single line or a removed
    // account.
    uint16_t master = 0;
    if (member)
        for (int i = p - 1; i >= 1; --i)
            if (rows_[i - 1].kind == PlacementRowKind::Master) {
                master = rows_[i - 1].groupId;
                break;
            }

    // Take the account off every line item of the format: an account is a member of one line item per
    // format at most, whatever the list shows.
    for (const LineItem& item : lineItems(scope_, false)) {
        // Items of other departments that the list passes over keep their members. Items of the
        // other statement part are not passed over here, so the account can move from one part to
        // the other.
        if (departmentPassedOver(scope_, item)) continue;
        if (Result left = leaveLineItem(item.line, master); left.failed()) return left;
    }
    // The new master's members are all removed here and written again below, which is what gives
    // them the order of the list.
    if (member)
        if (Result failure = deleteMembers(membersOf(master)); failure.failed()) return failure;
    if (p == 0) return {};
    if (single) return placeSingle(p);
    // A member: the master's members are written again in list order.
    int i = p;
    while (i > 1 && rows_[i - 1].kind == PlacementRowKind::MasterMember) --i;
    // Row i is now the master. With the master in row 2 and members in rows 3 to 5, p = 4 walks
    // back to 2 and rows 3, 4 and 5 are written, whichever of them is the account.
    for (int r = i + 1; r <= static_cast<int>(rows_.size()) && rows_[r - 1].kind == PlacementRowKind::MasterMember; ++r)
        if (Result failure = insertMember(master, MemberKind::Account, rows_[r - 1].account, 0); failure.failed())
            return failure;
    return {};
}

// The account's single-account line item goes with its members and the total members pointing at
// it; a master other than the account's new one loses the account as a member.
Result StatementPlacement::leaveLineItem(const GLGROUPRecord& g, uint16_t newMaster) {
    // A single line is deleted even if it was only moved; placeSingle() then adds it again under a
    // new number.
    const std::optional<LineItemKind> kind = lineItemKind(g);
    if (kind == LineItemKind::SingleAccount && sameText(g.AccountNumber.str(), account_)) {
        // Members that name this line are removed first, so no total is left pointing at a deleted
        // line item.
        std::vector<GLGRPMEMRecord> pointing;
        for (const GLGRPMEMRecord& m : membersNaming(g.GROUPID))
            if (memberKind(m) == MemberKind::LineItem) pointing.push_back(m);
        if (Result failure = deleteMembers(pointing); failure.failed()) return failure;
        return deleteLineItem(g.GROUPID);
    } else if (kind == LineItemKind::Master && g.GROUPID != newMaster) {
        for (const GLGRPMEMRecord& own : membersOf(g.GROUPID))
            if (isAccountMember(own) && sameText(own.MemberAccount.str(), account_))
                if (Result failure = deleteMember(own.RECORDID); failure.failed()) return failure;
    }
    return {};
}

// The account's own line item at row p, taking the sort position of the line below it.
Result StatementPlacement::placeSingle(int p) {
    uint16_t position = 0;
    if (p < static_cast<int>(rows_.size())) position = rows_[p].sortId;
    // No usable row below: the line goes after the format's last item, so a highest position of 7
    // gives 8.
    if (position == 0) {
        for (const LineItem& item : lineItems(scope_, false)) position = std::max(position, item.line.SortID);
        ++position;
    }
    // Later line items of every format move one place down.
    if (Result room = writePositions(roomMadeAt(itemPositions(), position)); room.failed()) return room;
    // Inserted only after room was made, so two items do not share a position: if the line below
    // was at 12, it is at 13 by now and the new line takes 12.
    FileManager& f = access(GLG);
    f.clearBuffer();
    GLG.Description = description_;
    GLG.CREDITDEBIT = letterOf(debitCredit_);
    GLG.SortID = position;
    GLG.TYPE = letterOf(LineItemKind::SingleAccount);
    GLG.AccountNumber = account_;
    GLG.DepartmentID = scope_.department;
    GLG.StatementID = scope_.format;
    if (Result added = f.inserted("Inserting GLGroup"); added.failed()) return added;
    // Taken from the buffer at once, as the calls that follow read other line items into GLG.
    const uint16_t line = GLG.GROUPID;
    if (Result released = releaseLineItemNumber(line); released.failed()) return released;
    if (Result failure = insertMember(line, MemberKind::Account, account_, 0); failure.failed()) return failure;
    // Read again to see the shifted positions. The first total at or after the new line takes it
    // in as a member, and later totals are left alone; with no total below, the line is added to
    // none.
    for (const LineItem& item : lineItems(scope_, false))
        if (item.line.SortID >= position && lineItemKind(item.line) == LineItemKind::Total) {
            if (Result failure = insertMember(item.line.GROUPID, MemberKind::LineItem, "", line); failure.failed())
                return failure;
            break;
        }
    // The row now names its stored line item, as if it had been loaded.
    rows_[p - 1].groupId = line;
    rows_[p - 1].sortId = position;
    return {};
}

bool StatementPlacement::isPlaced(std::string_view account, uint16_t format) {
    // Looks at the stored records and not at a loaded list, so unsaved changes do not count.
    // Department and statement part play no role here.
    std::vector<uint16_t> lines;
    FileManager& f = access(GLG);
    f.clearBuffer();
    GLG.StatementID = format;
    f.setAt("KEYSTATEMENTID");
    while (f.tryNext() == 0 && GLG.StatementID == format) lines.push_back(GLG.GROUPID);
    for (uint16_t id : lines)
        for (const GLGRPMEMRecord& m : membersOf(id))
            if (isAccountMember(m) && sameText(m.MemberAccount.str(), account)) return true;
    return false;
}

}  // namespace qrv
