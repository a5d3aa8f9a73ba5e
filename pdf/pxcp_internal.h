#pragma once
// The tools handle behind the PXCp_ operations (shared by their source files only).

// qpdf's smart pointers are the standard ones.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/pxcp.h"

namespace qrv {

struct PXCpOutlineItem {
    int32_t handle = 0;
    int32_t parent = 0;  // 0: the root
    std::vector<int32_t> children;
    PXCp_BookmarkInfo info;
};

struct PXCpSignRequest {
    X509* cert = nullptr;  // owned (reference counted by OpenSSL)
    EVP_PKEY* key = nullptr;
    std::vector<X509*> chain;
};

struct PXCpDocument {
    std::shared_ptr<QPDF> pdf;  // set once the file is read
    std::string pendingFile;  // a file waiting for its password
    std::string password;  // the password it was opened with
    std::vector<std::shared_ptr<QPDF>> sources;  // documents pages were copied from (kept for their streams)
    bool compressStreams = false;
    std::string minimumVersion;
    int32_t securityLevel = 0;
    std::string userPassword, ownerPassword;
    int32_t keyLength = 0, permissions = 0;
    bool permissionsSet = false;
    bool outlineChanged = false;
    std::vector<PXCpOutlineItem> outline;  // index = handle - kFirstItemHandle
    std::vector<int32_t> rootItems;
    PXC_CommonAnnotInfo annotInfo;
    std::unique_ptr<PXCpSignRequest> sign;

    ~PXCpDocument();
    std::vector<QPDFObjectHandle> pages() const;
};

constexpr int32_t kFirstItemHandle = 0x10000;

// A /Page's annotation array, made when missing.
QPDFObjectHandle pageAnnots(QPDFObjectHandle page);
// The common appearance entries of an annotation dictionary.
void applyAnnotInfo(QPDFObjectHandle annot, const PXC_CommonAnnotInfo& info);
// 0x00BBGGRR to a PDF colour array.
QPDFObjectHandle colorArray(int32_t colorRef);
// Writes the outline tree of the handle into its document.
void writeOutline(PXCpDocument& h);
// A detached CMS signature (DER) of the written file; nothing on failure.
std::optional<std::string> detachedSignature(const PXCpSignRequest& req, const std::filesystem::path& file);

}  // namespace qrv
