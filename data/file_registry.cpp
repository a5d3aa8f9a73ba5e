/*
 * Holds one table of the program's record files and answers two questions from it: which entry
 * bears a given name, and which record descriptors belong to a given store. The table is built on
 * first use and stays unchanged afterwards, so both lookups walk the same rows in the same order
 * and can hand out pointers into it. Each row ties a file's name to a short prefix, a function
 * giving its descriptor and a function giving the address of its global buffer. Nothing here opens
 * or reads a file.
 */
#include "data/file_registry.h"

#include "data/glbank.h"
#include "data/glbatch.h"
#include "data/glcgroup.h"
#include "data/gldepr.h"
#include "data/glfiscal.h"
#include "data/glloan.h"
#include "data/glmaster.h"
#include "data/glmbudget.h"
#include "data/glprojection.h"
#include "data/glrec.h"
#include "data/glstmt.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "suite/records/droplist.h"
#include "suite/records/equipment.h"
#include "suite/records/installation_files.h"
#include "suite/records/inventory.h"
#include "suite/records/jobcost.h"
#include "suite/records/limits.h"
#include "suite/records/linefiles.h"
#include "suite/records/notes.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/postlog.h"
#include "suite/records/receivables.h"

#include <strings.h>

namespace qrv {

namespace {
// Compares two file names without regard to letter case, so "glmaster" and "GLMASTER" are the same
// file. Blanks count: a name padded with trailing spaces has another length and does not match.
bool sameFileName(std::string_view a, std::string_view b) {
    // The length test must come first. It bounds the comparison for both views, which need not end
    // in a zero byte, and it keeps a name from matching a longer one that begins with it. By the
    // first 8 letters alone, a search for "GLMASTERALIAS" would stop at the GLMASTER row, which
    // stands before it.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

// Gives the whole table by reference. Callers may keep pointers to its entries while the program
// runs, since the vector is const and never grows or moves its rows. Being local to the function,
// the table is also ready for a caller that runs during the start-up of another source file, and
// threads that arrive together on the first call wait for a single build.
const std::vector<FileEntry>& fileRegistry() {
    // In a row, the second string spells the buffer variable that the last function returns, as
    // "GLM" does for GLM. The compiler does not check that name, descriptor and buffer belong
    // together, and the buffer's type is lost in the void pointer, so a caller must cast it back
    // to exactly the type of that row's buffer. Both functions run only when called, so building
    // the table asks for no descriptor. The alias and lookup rows, such as GLMASTERALIAS, have a
    // descriptor and a buffer of their own, apart from those of GLMASTER.
    static const std::vector<FileEntry> files = {
        {"GLMASTER", "GLM", &GLMASTERRecord::descriptor, [] { return static_cast<void*>(&GLM); }},
        {"GLMASTERALIAS", "GLM1", &GLMASTERALIASDescriptor, [] { return static_cast<void*>(&GLM1); }},
        {"GLSUBACT", "GLSA", &GLSUBACTRecord::descriptor, [] { return static_cast<void*>(&GLSA); }},
        {"GLBAL", "GLBAL", &GLBALRecord::descriptor, [] { return static_cast<void*>(&GLBAL); }},
        {"GLBANK", "GLBK", &GLBANKRecord::descriptor, [] { return static_cast<void*>(&GLBK); }},
        {"GLFISCAL", "GLF", &GLFISCALRecord::descriptor, [] { return static_cast<void*>(&GLF); }},
        {"SYSTEMS", "SYS", &SYSTEMSRecord::descriptor, [] { return static_cast<void*>(&SYS); }},
        {"GLBATCH", "GLB", &GLBATCHRecord::descriptor, [] { return static_cast<void*>(&GLB); }},
        {"GLTRANSGROUP", "GLTG", &GLTRANSGROUPRecord::descriptor, [] { return static_cast<void*>(&GLTG); }},
        {"GLTGRPP", "GLTP", &GLTGRPPRecord::descriptor, [] { return static_cast<void*>(&GLTP); }},
        {"GLTRANSB", "GLTB", &GLTRANSBRecord::descriptor, [] { return static_cast<void*>(&GLTB); }},
        {"GLTRANS", "GLT", &GLTRANSRecord::descriptor, [] { return static_cast<void*>(&GLT); }},
        {"GLTRANSALIAS", "GLT1", &GLTRANSALIASDescriptor, [] { return static_cast<void*>(&GLT1); }},
        {"GLSTMT", "GLS", &GLSTMTRecord::descriptor, [] { return static_cast<void*>(&GLS); }},
        {"GLGROUP", "GLG", &GLGROUPRecord::descriptor, [] { return static_cast<void*>(&GLG); }},
        {"GLGROUPLOOKUP", "GLG1", &GLGROUPLOOKUPDescriptor, [] { return static_cast<void*>(&GLG1); }},
        {"GLGRPMEM", "GLGM", &GLGRPMEMRecord::descriptor, [] { return static_cast<void*>(&GLGM); }},
        {"GLDEP", "GLD", &GLDEPRecord::descriptor, [] { return static_cast<void*>(&GLD); }},
        {"GLDEPMEM", "GLDM", &GLDEPMEMRecord::descriptor, [] { return static_cast<void*>(&GLDM); }},
        {"GLCFLOW", "GLCF", &GLCFLOWRecord::descriptor, [] { return static_cast<void*>(&GLCF); }},
        {"GLCCOMP", "GLC", &GLCCOMPRecord::descriptor, [] { return static_cast<void*>(&GLC); }},
        {"GLCGROUP", "GLCG", &GLCGROUPRecord::descriptor, [] { return static_cast<void*>(&GLCG); }},
        {"GLCGLOOKUP", "GLCG1", &GLCGLOOKUPDescriptor, [] { return static_cast<void*>(&GLCG1); }},
        {"GLCGMEM", "GLCGM", &GLCGMEMRecord::descriptor, [] { return static_cast<void*>(&GLCGM); }},
        {"GLLIMITS", "GLL", &GLLIMITSRecord::descriptor, [] { return static_cast<void*>(&GLL); }},
        {"MEMLIMIT", "ML", &MEMLIMITRecord::descriptor, [] { return static_cast<void*>(&ML); }},
        {"LIMLIST", "LL", &LIMLISTRecord::descriptor, [] { return static_cast<void*>(&LL); }},
        {"GLREC", "GLR", &GLRECRecord::descriptor, [] { return static_cast<void*>(&GLR); }},
        {"GLRECTRN", "GLRT", &GLRECTRNRecord::descriptor, [] { return static_cast<void*>(&GLRT); }},
        {"GLRECDET", "GLRD", &GLRECDETRecord::descriptor, [] { return static_cast<void*>(&GLRD); }},
        {"GLLOAN", "GLLO", &GLLOANRecord::descriptor, [] { return static_cast<void*>(&GLLO); }},
        {"GLAMORT", "GLA", &GLAMORTRecord::descriptor, [] { return static_cast<void*>(&GLA); }},
        {"GLDEPR", "GLDP", &GLDEPRRecord::descriptor, [] { return static_cast<void*>(&GLDP); }},
        {"GLPMONTH", "GLPM", &GLPMONTHRecord::descriptor, [] { return static_cast<void*>(&GLPM); }},
        {"GLPSALES", "GLPS", &GLPSALESRecord::descriptor, [] { return static_cast<void*>(&GLPS); }},
        {"GLPEXP", "GLPE", &GLPEXPRecord::descriptor, [] { return static_cast<void*>(&GLPE); }},
        {"GLPDISC", "GLPD", &GLPDISCRecord::descriptor, [] { return static_cast<void*>(&GLPD); }},
        {"GLMBUDGET", "GLMB", &GLMBUDGETRecord::descriptor, [] { return static_cast<void*>(&GLMB); }},
        {"CONTROL", "CTRL", &CONTROLRecord::descriptor, [] { return static_cast<void*>(&CTRL); }},
        {"COMPANY", "COM", &COMPANYRecord::descriptor, [] { return static_cast<void*>(&COM); }},
        {"USERFILE", "USR", &USERFILERecord::descriptor, [] { return static_cast<void*>(&USR); }},
        {"USERLOG", "USL", &USERLOGRecord::descriptor, [] { return static_cast<void*>(&USL); }},
        {"NETUSER", "NET", &NETUSERRecord::descriptor, [] { return static_cast<void*>(&NET); }},
        {"POSTLOG", "PLG", &POSTLOGRecord::descriptor, [] { return static_cast<void*>(&PLG); }},
        {"NOTES", "NOTE", &NOTESRecord::descriptor, [] { return static_cast<void*>(&NOTE); }},
        {"IMAGES", "IMG", &IMAGESRecord::descriptor, [] { return static_cast<void*>(&IMG); }},
        {"DROPLIST", "DRP", &DROPLISTRecord::descriptor, [] { return static_cast<void*>(&DRP); }},
        {"IMPORT", "IMP", &IMPORTRecord::descriptor, [] { return static_cast<void*>(&IMP); }},
        {"EXPORT", "XPT", &EXPORTRecord::descriptor, [] { return static_cast<void*>(&XPT); }},
        {"APVENDOR", "APV", &APVENDORRecord::descriptor, [] { return static_cast<void*>(&APV); }},
        {"APBATCH", "APB", &APBATCHRecord::descriptor, [] { return static_cast<void*>(&APB); }},
        {"APINV", "API", &APINVRecord::descriptor, [] { return static_cast<void*>(&API); }},
        {"APINVB", "APIB", &APINVBRecord::descriptor, [] { return static_cast<void*>(&APIB); }},
        {"APDETB", "APDB", &APDETBRecord::descriptor, [] { return static_cast<void*>(&APDB); }},
        {"APINVPMT", "APIP", &APINVPMTRecord::descriptor, [] { return static_cast<void*>(&APIP); }},
        {"APDETAIL", "APD", &APDETAILRecord::descriptor, [] { return static_cast<void*>(&APD); }},
        {"APDETPMT", "APDP", &APDETPMTRecord::descriptor, [] { return static_cast<void*>(&APDP); }},
        {"ARCUST", "ARC", &ARCUSTRecord::descriptor, [] { return static_cast<void*>(&ARC); }},
        {"ARSHIPTO", "ARS", &ARSHIPTORecord::descriptor, [] { return static_cast<void*>(&ARS); }},
        {"ARBATCH", "ARB", &ARBATCHRecord::descriptor, [] { return static_cast<void*>(&ARB); }},
        {"ARINV", "ARI", &ARINVRecord::descriptor, [] { return static_cast<void*>(&ARI); }},
        {"ARINVB", "ARIB", &ARINVBRecord::descriptor, [] { return static_cast<void*>(&ARIB); }},
        {"ARDETB", "ARDB", &ARDETBRecord::descriptor, [] { return static_cast<void*>(&ARDB); }},
        {"ARRCPT", "ARR", &ARRCPTRecord::descriptor, [] { return static_cast<void*>(&ARR); }},
        {"ARINVREC", "ARIR", &ARINVRECRecord::descriptor, [] { return static_cast<void*>(&ARIR); }},
        {"ARDETAIL", "ARD", &ARDETAILRecord::descriptor, [] { return static_cast<void*>(&ARD); }},
        {"PREMP", "PRE", &PREMPRecord::descriptor, [] { return static_cast<void*>(&PRE); }},
        {"PRTRANS", "PRTR", &PRTRANSRecord::descriptor, [] { return static_cast<void*>(&PRTR); }},
        {"PRTRANSALIAS", "PRTR1", &PRTRANSALIASDescriptor, [] { return static_cast<void*>(&PRTR1); }},
        {"PRDETAIL", "PRDET", &PRDETAILRecord::descriptor, [] { return static_cast<void*>(&PRDET); }},
        {"PRTDED", "PRTRD", &PRTDEDRecord::descriptor, [] { return static_cast<void*>(&PRTRD); }},
        {"PRDED", "PRD", &PRDEDRecord::descriptor, [] { return static_cast<void*>(&PRD); }},
        {"PRTIMX", "PRTX", &PRTIMXRecord::descriptor, [] { return static_cast<void*>(&PRTX); }},
        {"JCHEADER", "JCH", &JCHEADERRecord::descriptor, [] { return static_cast<void*>(&JCH); }},
        {"JCCOST", "JCC", &JCCOSTRecord::descriptor, [] { return static_cast<void*>(&JCC); }},
        {"JCTRANS", "JCT", &JCTRANSRecord::descriptor, [] { return static_cast<void*>(&JCT); }},
        {"JCCODE", "JCD", &JCCODERecord::descriptor, [] { return static_cast<void*>(&JCD); }},
        {"JCLIMITS", "JCL", &JCLIMITSRecord::descriptor, [] { return static_cast<void*>(&JCL); }},
        {"EQHEADER", "EQH", &EQHEADERRecord::descriptor, [] { return static_cast<void*>(&EQH); }},
        {"EQCOST", "EQC", &EQCOSTRecord::descriptor, [] { return static_cast<void*>(&EQC); }},
        {"EQCODE", "EQD", &EQCODERecord::descriptor, [] { return static_cast<void*>(&EQD); }},
        {"EQLIMITS", "EQLM", &EQLIMITSRecord::descriptor, [] { return static_cast<void*>(&EQLM); }},
        {"INSERIAL", "INS", &INSERIALRecord::descriptor, [] { return static_cast<void*>(&INS); }},
        {"INMASTER", "INM", &INMASTERRecord::descriptor, [] { return static_cast<void*>(&INM); }},
        {"INPRICE", "INP", &INPRICERecord::descriptor, [] { return static_cast<void*>(&INP); }},
        {"INLOC", "INL", &INLOCRecord::descriptor, [] { return static_cast<void*>(&INL); }},
        {"INBIN", "INBN", &INBINRecord::descriptor, [] { return static_cast<void*>(&INBN); }},
    };
    return files;
}

// Finds a file by its full name only, not by its prefix: "GLM" finds nothing, while "GLBAL" is
// found because that row's name and prefix are spelled alike.
const FileEntry* findFile(std::string_view name) {
    // The loop variable must stay a reference: the address returned is that of the row in the
    // table, whereas a copy would be gone once the function returns.
    for (const auto& f : fileRegistry())
        if (sameFileName(f.name, name)) return &f;
    // An unknown or empty name ends here, as no row has an empty name. Callers must test for null
    // before they use the entry.
    return nullptr;
}

// Collects the descriptors by asking each row's descriptor for its store; the table itself does
// not record the store. The caller gets a list of its own to sort or shorten, but the descriptors
// it points to are not the caller's to delete.
std::vector<const RecordDesc*> filesOfStore(Store store) {
    std::vector<const RecordDesc*> files;
    // The order is that of the table. An alias or lookup row is tested like any other, with no
    // check for repeats, so a store's list can hold an alias's descriptor beside that of the file.
    for (const auto& f : fileRegistry())
        if (f.descriptor().store() == store) files.push_back(&f.descriptor());
    // A store that no descriptor names gives an empty list, not an error.
    return files;
}

}  // namespace qrv
