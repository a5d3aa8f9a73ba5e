// Signatures of the tools layer: a detached CMS (PKCS #7) signature of the written file.
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

#include "pdf/pxcp_internal.h"

namespace qrv {
namespace {

// Pages count from 0 here, so a document of three pages accepts 0, 1 and 2. The caller must have
// tested h and h->pdf already, because both are dereferenced.
bool signArgsOk(PXCpDocument* h, int32_t page, const PXCp_Rect* rect) {
    return rect != nullptr && page >= 0 && page < static_cast<int32_t>(h->pdf->getAllPages().size());
}

}  // namespace

// Only records on the handle what to sign with; no signature is made here. The checks come before
// any change, so a failed call leaves an earlier request in place.
int32_t PXCp_SignDocumentW(PXCpDocument* h, const PXCp_Certificate* cert, int32_t page, const PXCp_Rect* rect,
                           const char*, const char*, const char*, const char*, int32_t) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (cert == nullptr || cert->cert == nullptr || cert->key == nullptr || !signArgsOk(h, page, rect))
        return PXCP_ERR_INVALID_ARG;
    if (X509_check_private_key(cert->cert, cert->key) != 1) return PXCP_ERR_SIGN;
    auto req = std::make_unique<PXCpSignRequest>();
    // The request takes references of its own, so the caller may free its certificate and key
    // afterwards. They are taken before the old request's references are dropped, which matters if
    // both are the same objects.
    X509_up_ref(cert->cert);
    EVP_PKEY_up_ref(cert->key);
    req->cert = cert->cert;
    req->key = cert->key;
    if (h->sign) {
        X509_free(h->sign->cert);
        EVP_PKEY_free(h->sign->key);
        for (X509* c : h->sign->chain) X509_free(c);
    }
    h->sign = std::move(req);
    return 0;
}

int32_t PXCp_SignDocumentUsingPFXW(PXCpDocument* h, const char* pfxFile, const char* pfxPassword, int32_t page,
                                   const PXCp_Rect* rect, const char* reason, const char* location, const char* contact,
                                   const char* image, int32_t flags) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (pfxFile == nullptr || *pfxFile == '\0' || !signArgsOk(h, page, rect)) return PXCP_ERR_INVALID_ARG;
    BIO* in = BIO_new_file(pfxFile, "rb");
    if (in == nullptr) return PXCP_ERR_READ;
    PKCS12* p12 = d2i_PKCS12_bio(in, nullptr);
    BIO_free(in);
    if (p12 == nullptr) return PXCP_ERR_READ;
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* ca = nullptr;
    const int ok = PKCS12_parse(p12, pfxPassword ? pfxPassword : "", &key, &cert, &ca);
    PKCS12_free(p12);
    // Parsing can succeed on a file without a key or certificate, so both pointers are tested too.
    // The OpenSSL free functions accept null.
    if (ok != 1 || key == nullptr || cert == nullptr) {
        EVP_PKEY_free(key);
        X509_free(cert);
        sk_X509_pop_free(ca, X509_free);
        return PXCP_ERR_SIGN;
    }
    PXCp_Certificate c{cert, key};
    const int32_t rc = PXCp_SignDocumentW(h, &c, page, rect, reason, location, contact, image, flags);
    // The successful call has just replaced h->sign, so the chain holds this file's CA
    // certificates alone. Each needs an extra reference because sk_X509_pop_free below drops the
    // stack's.
    if (rc == 0 && ca != nullptr)
        for (int i = 0; i < sk_X509_num(ca); ++i) {
            X509* x = sk_X509_value(ca, i);
            X509_up_ref(x);
            h->sign->chain.push_back(x);
        }
    EVP_PKEY_free(key);
    X509_free(cert);
    sk_X509_pop_free(ca, X509_free);
    return rc;
}

// CMS_DETACHED keeps the file's content out of the result, and CMS_BINARY stops line ends being
// translated, which would change the signed bytes. The result is DER, or nullopt on failure.
std::optional<std::string> detachedSignature(const PXCpSignRequest& req, const std::filesystem::path& file) {
    BIO* in = BIO_new_file(file.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    STACK_OF(X509)* chain = sk_X509_new_null();
    for (X509* c : req.chain) sk_X509_push(chain, c);
    CMS_ContentInfo* cms = CMS_sign(req.cert, req.key, chain, in, CMS_DETACHED | CMS_BINARY);
    // The stack only borrowed the request's certificates, so the stack alone is freed, not its
    // elements.
    sk_X509_free(chain);
    BIO_free(in);
    if (cms == nullptr) return std::nullopt;
    BIO* out = BIO_new(BIO_s_mem());
    std::optional<std::string> der;
    char* bytes = nullptr;
    if (out != nullptr && i2d_CMS_bio(out, cms) == 1) {
        const long size = BIO_get_mem_data(out, &bytes);
        // The bytes belong to the memory BIO and must be copied before BIO_free.
        if (size >= 0) der = std::string(bytes, static_cast<size_t>(size));
    }
    BIO_free(out);
    CMS_ContentInfo_free(cms);
    return der;
}

}  // namespace qrv
