/*
 * Drives one PDF through a handle: open it, change it in memory with qpdf, then write it out. A
 * successful PXCp_ReadDocumentW or PXCp_CheckPassword sets the handle's pdf member, which the
 * changing operations require. Page copies, document information and catalog entries alter the
 * qpdf objects at once, while encryption, least version, compression and signing are only held in
 * the handle until PXCp_WriteDocumentW applies them. qpdf reports failure by exceptions, which are
 * turned into negative codes here.
 */
#include "pdf/pxcp_internal.h"  // first: it configures the qpdf headers

#include "pdf/pxcp.h"

#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "runtime/files/private_temp.h"
#include "runtime/files/file_replace.h"

namespace qrv {
namespace {

// Runs f and passes its answer through; an exception derived from std::exception becomes the
// failure code instead, so qpdf errors do not reach callers that expect a number. Lambdas given
// here must return int on every path, since their return type is deduced.
template <class F>
int32_t guarded(int32_t failure, F f) {
    try {
        return f();
    } catch (const std::exception&) { return failure; }
}

// Maps the stored level to one of qpdf's encryption revisions: 3 to R6, 2 to R4 with AES, and 1 to
// R2 or R3 depending on whether the key length is 40. PXCp_SetPermissions has already matched the
// key length to the level.
void applySecurity(QPDFWriter& w, const PXCpDocument& h) {
    const int32_t p = h.permissions;
    const bool print = p & 4, modify = p & 8, extract = p & 16, annotate = p & 32, fill = p & 256, access = p & 512,
               assemble = p & 1024, high = p & 2048;
    // The high quality bit counts only together with the print bit: 4 gives low resolution
    // printing, 4 + 2048 = 2052 gives full, and 2048 alone gives none.
    const qpdf_r3_print_e printMode = !print ? qpdf_r3p_none : high ? qpdf_r3p_full : qpdf_r3p_low;
    const char* user = h.userPassword.c_str();
    const char* owner = h.ownerPassword.c_str();
    if (h.securityLevel == 3)
        w.setR6EncryptionParameters(user, owner, access, extract, assemble, annotate, fill, modify, printMode, true);
    else if (h.securityLevel == 2)
        w.setR4EncryptionParametersInsecure(user, owner, access, extract, assemble, annotate, fill, modify, printMode,
                                            true, true);
    else if (h.keyLength == 40) w.setR2EncryptionParametersInsecure(user, owner, print, modify, extract, annotate);
    else w.setR3EncryptionParametersInsecure(user, owner, access, extract, assemble, annotate, fill, modify, printMode);
}

}  // namespace

// The handle owns its signing identity, so the certificate, the key and the chain are released
// here through OpenSSL; whatever fills sign must hand over references of its own.
PXCpDocument::~PXCpDocument() {
    if (sign) {
        X509_free(sign->cert);
        EVP_PKEY_free(sign->key);
        for (X509* c : sign->chain) X509_free(c);
    }
}

// Answers an empty list, not an error, while no document has been read.
std::vector<QPDFObjectHandle> PXCpDocument::pages() const {
    return pdf ? pdf->getAllPages() : std::vector<QPDFObjectHandle>{};
}

int32_t PXCp_Init(PXCpDocument** handle) {
    if (handle == nullptr) return PXCP_ERR_INVALID_ARG;
    *handle = new PXCpDocument;
    return 0;
}

int32_t PXCp_Delete(PXCpDocument* handle) {
    if (handle == nullptr) return PXCP_ERR_INVALID_ARG;
    delete handle;
    return 0;
}

// Parses into a fresh QPDF and hands it to the handle only on success, so a failed read leaves an
// earlier document in place.
int32_t PXCp_ReadDocumentW(PXCpDocument* h, const char* file, int32_t) {
    if (h == nullptr || file == nullptr || *file == '\0') return PXCP_ERR_INVALID_ARG;
    auto pdf = std::make_shared<QPDF>();
    pdf->setSuppressWarnings(true);
    try {
        pdf->processFile(file);
    } catch (const QPDFExc& e) {
        if (e.getErrorCode() == qpdf_e_password) {
            // The path is remembered because PXCp_CheckPassword opens the file again from it; a
            // non-empty pendingFile is what marks a read as waiting for its password.
            h->pendingFile = file;
            return PXCP_NEED_PASSWORD;
        }
        return PXCP_ERR_READ;
    } catch (const std::exception&) { return PXCP_ERR_READ; }
    h->pdf = std::move(pdf);
    h->pendingFile.clear();
    return 0;
}

// Second step of a read that answered PXCP_NEED_PASSWORD; without a pending file it is refused.
// The file is parsed anew with the password given, and a wrong one leaves pendingFile set, so the
// caller can simply try again.
int32_t PXCp_CheckPassword(PXCpDocument* h, const char* password, int32_t length) {
    if (h == nullptr || password == nullptr || length < 0 || h->pendingFile.empty()) return PXCP_ERR_INVALID_ARG;
    // The length comes from the caller, so the password need not end in a zero byte.
    const std::string pw(password, static_cast<size_t>(length));
    auto pdf = std::make_shared<QPDF>();
    pdf->setSuppressWarnings(true);
    try {
        pdf->processFile(h->pendingFile.c_str(), pw.c_str());
    } catch (const QPDFExc& e) {
        return e.getErrorCode() == qpdf_e_password ? PXCP_WRONG_PASSWORD : PXCP_ERR_READ;
    } catch (const std::exception&) { return PXCP_ERR_READ; }
    // Asked before pdf is moved into the handle. The owner password is tested first, so a password
    // that matches as both answers 2.
    const int32_t which = pdf->ownerPasswordMatched() ? 2 : 1;
    h->pdf = std::move(pdf);
    h->password = pw;
    h->pendingFile.clear();
    return which;
}

// Does no parsing; it reports where the read stands: 0 with a document present, PXCP_NEED_PASSWORD
// while a file waits, and PXCP_ERR_NOT_READ when neither holds.
int32_t PXCp_FinishReadDocument(PXCpDocument* h, int32_t) {
    if (h == nullptr) return PXCP_ERR_INVALID_ARG;
    if (h->pdf) return 0;
    return h->pendingFile.empty() ? PXCP_ERR_NOT_READ : PXCP_NEED_PASSWORD;
}

int32_t PXCp_GetPagesCount(PXCpDocument* h) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    return guarded(PXCP_ERR_READ, [&] { return static_cast<int32_t>(h->pdf->getAllPages().size()); });
}

// Copies page ranges from src into dst, in the order of the array. Both ends of a range are
// included, so startPage 2 and endPage 4 copy three pages.
int32_t PXCp_InsertPagesTo(PXCpDocument* src, PXCpDocument* dst, const PXCp_PageRange* ranges, int32_t count, int32_t) {
    if (src == nullptr || dst == nullptr || !src->pdf || !dst->pdf || ranges == nullptr || count < 1)
        return PXCP_ERR_INVALID_ARG;
    // Compares the QPDF objects, not the handles, since the copying below is between two separate
    // documents.
    if (src->pdf == dst->pdf) return PXCP_ERR_UNSUPPORTED;
    return guarded(PXCP_ERR_GENERAL, [&] {
        for (int32_t r = 0; r < count; ++r) {
            const PXCp_PageRange& range = ranges[r];
            const std::vector<QPDFObjectHandle> from = src->pdf->getAllPages();
            // Copied, not referenced, because qpdf's own page list changes as pages are added. It
            // is taken again for each range, so insertBefore counts pages that earlier ranges put
            // in.
            const std::vector<QPDFObjectHandle> to = dst->pdf->getAllPages();
            const auto n = static_cast<int32_t>(from.size());
            if (range.startPage < 0 || range.endPage < range.startPage || range.endPage >= n)
                return PXCP_ERR_INVALID_ARG;
            if (range.insertBefore != -1 &&
                (range.insertBefore < 0 || range.insertBefore >= static_cast<int32_t>(to.size())))
                return PXCP_ERR_INVALID_ARG;
            // The reference page stays fixed while pages go in before it, which keeps their order:
            // pages 2 to 4 inserted before page 0 give 2, 3, 4, old 0.
            for (int32_t i = range.startPage; i <= range.endPage; ++i) {
                if (range.insertBefore == -1) dst->pdf->addPage(from[static_cast<size_t>(i)], false);
                else
                    dst->pdf->addPageAt(from[static_cast<size_t>(i)], true,
                                        to[static_cast<size_t>(range.insertBefore)]);
            }
        }
        // qpdf may read the stream data of copied pages from their source as late as the final
        // write, so dst shares ownership of the source. The sources of src are taken over too, as
        // its pages may themselves have come from other documents.
        dst->sources.push_back(src->pdf);
        dst->sources.insert(dst->sources.end(), src->sources.begin(), src->sources.end());
        return 0;
    });
}

// Font subsets are already minimal (cairo embeds subsets) and named destinations are kept for
// links that use them: both answer success without a change.
int32_t PXCp_OptimizeFonts(PXCpDocument* h, int32_t) { return h && h->pdf ? 0 : PXCP_ERR_NOT_READ; }
int32_t PXCp_OptimizeRemoveNamedDests(PXCpDocument* h) { return h && h->pdf ? 0 : PXCP_ERR_NOT_READ; }
int32_t PXCp_OptimizeStreamCompression(PXCpDocument* h) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    // Only a flag; the write then has qpdf pack objects into object streams.
    h->compressStreams = true;
    return 0;
}

// Sets or removes one entry of the trailer's /Info dictionary; key indexes kKeys, so the order of
// that table is part of the interface.
int32_t PXCp_SetDocumentInfoW(PXCpDocument* h, int32_t key, const char* text) {
    static const char* const kKeys[] = {"/Title", "/Subject", "/Author", "/Keywords", "/Creator"};
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (key < 0 || key > 4 || text == nullptr) return PXCP_ERR_INVALID_ARG;
    return guarded(PXCP_ERR_GENERAL, [&] {
        QPDFObjectHandle trailer = h->pdf->getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            // Removing an entry from a missing dictionary is already done, so no empty /Info is
            // created.
            if (*text == '\0') return 0;
            info = h->pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        if (*text == '\0') info.removeKey(kKeys[key]);
        else info.replaceKey(kKeys[key], QPDFObjectHandle::newUnicodeString(text));
        return 0;
    });
}

int32_t PXCp_SetSpecVersion(PXCpDocument* h, int32_t version) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if ((version < 10 || version > 17) && version != 20) return PXCP_ERR_INVALID_ARG;
    // Turns the code into qpdf's text form: 17 gives "1.7" and 20 gives "2.0".
    h->minimumVersion = std::to_string(version / 10) + "." + std::to_string(version % 10);
    return 0;
}

namespace {
// Shared by page layout and page mode. Code 0 removes the key, so the viewer's default applies;
// other codes count from 1 into names, so layout 3 takes index 2, /TwoColumnLeft. The order of the
// names must therefore match the codes documented in the header.
int32_t setCatalogName(PXCpDocument* h, const char* key, int32_t code, std::initializer_list<const char*> names) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (code < 0 || code > static_cast<int32_t>(names.size())) return PXCP_ERR_INVALID_ARG;
    return guarded(PXCP_ERR_GENERAL, [&] {
        QPDFObjectHandle root = h->pdf->getRoot();
        if (code == 0) root.removeKey(key);
        else root.replaceKey(key, QPDFObjectHandle::newName(*(names.begin() + (code - 1))));
        return 0;
    });
}
}  // namespace

int32_t PXCp_SetPageLayout(PXCpDocument* h, int32_t layout) {
    return setCatalogName(
        h, "/PageLayout", layout,
        {"/SinglePage", "/OneColumn", "/TwoColumnLeft", "/TwoColumnRight", "/TwoPageLeft", "/TwoPageRight"});
}

int32_t PXCp_SetPageMode(PXCpDocument* h, int32_t mode) {
    return setCatalogName(h, "/PageMode", mode,
                          {"/UseNone", "/UseOutlines", "/UseThumbs", "/FullScreen", "/UseOC", "/UseAttachments"});
}

// Bit i of flags stands for kNames[i], so 40 = 8 + 32 sets /FitWindow and /DisplayDocTitle. The
// limit of 63 is all six bits; a new name needs the table, the limit and the loop changed
// together.
int32_t PXCp_SetViewerPreferences(PXCpDocument* h, int32_t flags) {
    static const char* const kNames[] = {"/HideToolbar", "/HideMenubar",  "/HideWindowUI",
                                         "/FitWindow",   "/CenterWindow", "/DisplayDocTitle"};
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (flags < 0 || flags > 63) return PXCP_ERR_INVALID_ARG;
    return guarded(PXCP_ERR_GENERAL, [&] {
        QPDFObjectHandle root = h->pdf->getRoot();
        if (flags == 0) {
            root.removeKey("/ViewerPreferences");
            return 0;
        }
        QPDFObjectHandle prefs = QPDFObjectHandle::newDictionary();
        for (int i = 0; i < 6; ++i)
            if (flags & (1 << i)) prefs.replaceKey(kNames[i], QPDFObjectHandle::newBool(true));
        // The new dictionary replaces the old one whole, so preferences do not add up over several
        // calls.
        root.replaceKey("/ViewerPreferences", prefs);
        return 0;
    });
}

// First half of an encryption request. Clearing permissionsSet makes PXCp_WriteDocumentW refuse
// until PXCp_SetPermissions follows, even if permissions were set for an earlier request; level 0
// withdraws the request.
int32_t PXCp_EnableSecurityEx(PXCpDocument* h, int32_t level, const char* userPassword, const char* ownerPassword) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (level < 0 || level > 3 || userPassword == nullptr || ownerPassword == nullptr) return PXCP_ERR_INVALID_ARG;
    h->securityLevel = level;
    h->userPassword = userPassword;
    h->ownerPassword = ownerPassword;
    h->permissionsSet = false;
    return 0;
}

// Second half of the request, valid only after a level other than 0 was chosen. The key length
// must fit that level: 256 for 3, 128 for 2, and 40 or 128 for 1.
int32_t PXCp_SetPermissions(PXCpDocument* h, int32_t keyLength, int32_t permissions) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (h->securityLevel == 0) return PXCP_ERR_INVALID_ARG;
    const bool ok = h->securityLevel == 3   ? keyLength == 256
                    : h->securityLevel == 2 ? keyLength == 128
                                            : (keyLength == 40 || keyLength == 128);
    if (!ok) {
        h->securityLevel = 0;  // a refused setting must not leave a half-made request behind
        return PXCP_ERR_INVALID_ARG;
    }
    h->keyLength = keyLength;
    h->permissions = permissions;
    h->permissionsSet = true;
    return 0;
}

int32_t PXCp_SetAnnotsInfo(PXCpDocument* h, const PXC_CommonAnnotInfo* info) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (info == nullptr) return PXCP_ERR_INVALID_ARG;
    h->annotInfo = *info;
    return 0;
}

// The document goes straight into a whole-file save of the target (runtime/files/file_replace.h);
// its signature is made from that save's temporary file and written to a save of its own. Then, in
// this order: the old signature is set aside, the document takes the target's place, and the new
// signature takes its own. A process ended at any point leaves the old pair, the new pair, or a
// document without a signature, never a document beside another's signature; a document that could
// not be put in place gets its old signature back.
int32_t PXCp_WriteDocumentW(PXCpDocument* h, const char* file, int32_t, int32_t keep) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (file == nullptr || *file == '\0') return PXCP_ERR_INVALID_ARG;
    // Encryption asked for but never completed by its permissions: refuse rather than write the
    // file in the clear.
    if (h->securityLevel != 0 && !h->permissionsSet) return PXCP_ERR_INVALID_ARG;
    const HeldFile target = HeldFile::of(file);
    // The signature's name is the full file name with .p7s added, in the same folder: report.pdf
    // gets report.pdf.p7s.
    const HeldFile signatureFile{target.folder, target.name + ".p7s", target.path().string() + ".p7s"};
    FileReplacement saving(target, durabilityOf(target.path().string()));
    if (!saving.ok()) return PXCP_ERR_WRITE;
    int32_t rc = guarded(PXCP_ERR_WRITE, [&] {
        // Must come before the writer runs, so that the bookmarks are part of the document it
        // saves.
        writeOutline(*h);
        Pl_Function out("document", nullptr, [&](unsigned char const* data, size_t size) {
            // Throwing is how a failed write stops qpdf midway; guarded turns it into
            // PXCP_ERR_WRITE.
            if (!saving.write(std::string_view(reinterpret_cast<const char*>(data), size)))
                throw std::runtime_error("the document could not be written");
        });
        QPDFWriter w(*h->pdf);
        w.setOutputPipeline(&out);
        if (h->compressStreams) w.setObjectStreamMode(qpdf_o_generate);
        if (!h->minimumVersion.empty()) w.setMinimumPDFVersion(h->minimumVersion);
        if (h->securityLevel != 0) applySecurity(w, *h);
        w.write();
        return 0;
    });
    // Declared outside the block because the finished signature must wait here until the document
    // has been committed. It stays empty when no signature was asked for.
    std::optional<FileReplacement> signing;
    if (rc == 0 && h->sign) {
        // The temporary file holds the very bytes that will take the target's place, so the
        // signature matches the document once both are committed.
        const std::optional<std::string> signature = detachedSignature(*h->sign, saving.temporaryFile());
        if (!signature) rc = PXCP_ERR_SIGN;
        else if (!signing.emplace(signatureFile, durabilityOf(signatureFile.path().string())).write(*signature))
            rc = PXCP_ERR_WRITE;
    }
    // Up to here only the new saves have been written, so a failure leaves the old document and
    // its signature as they were.
    if (rc != 0) return rc;
    // Done for unsigned writes too, since an old signature would not match the new document.
    FileSetAside oldSignature(signatureFile);
    if (!oldSignature.ok()) return PXCP_ERR_WRITE;
    if (!saving.commit()) {
        (void)oldSignature.putBack();
        return PXCP_ERR_WRITE;
    }
    // The new document is already in place at this point, so an error here means it stands without
    // its signature.
    if (signing && !signing->commit()) rc = PXCP_ERR_WRITE;
    // The handle is given up only after full success; on an error the caller still owns it, even
    // with keep 0, and may write again or delete it.
    if (rc == 0 && keep == 0) delete h;
    return rc;
}

}  // namespace qrv
