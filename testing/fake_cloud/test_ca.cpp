/*
 * Builds a two-certificate chain in memory with OpenSSL and keeps it as PEM text. The constructor
 * makes the self-signed CA first, because the server certificate takes its issuer name, key
 * identifier and signature from it. OpenSSL failures go through Check to Fail, which throws, while
 * the smart pointers release what was already made. Only the CA certificate is written to disk;
 * the CA's private key is dropped when the constructor ends, so no further certificate can be
 * signed by it.
 */
#include "testing/fake_cloud/test_ca.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace pelk::testing {
namespace {

// One deleter for several OpenSSL types: the pointer's type picks the overload.
struct Free {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(X509* p) const { X509_free(p); }
  void operator()(BIO* p) const { BIO_free(p); }
  void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Free>;
using CertPtr = std::unique_ptr<X509, Free>;

// Reports the earliest queued OpenSSL error and empties the queue, so a later failure does not
// report a stale reason.
[[noreturn]] void Fail(const char* what) {
  char reason[256] = "";
  ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
  ERR_clear_error();
  throw std::runtime_error(std::string("test CA: ") + what + ": " + reason);
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

KeyPtr NewKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "EC key generation");
  return key;
}

// The context lets value refer to the two certificates: "hash" reads the public key of cert,
// "keyid:always" the key identifier of signerCert. Both must therefore be in place before the
// call.
void AddExtension(X509* cert, X509* signerCert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, signerCert, cert, nullptr, nullptr, 0);
  std::unique_ptr<X509_EXTENSION, Free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
  Check(ext != nullptr, "certificate extension");
  // X509_add_ext stores a copy, so ext still frees its own; -1 appends at the end.
  Check(X509_add_ext(cert, ext.get(), -1) == 1, "adding an extension");
}

// A certificate for key named cn, signed by signerKey; signerCert null makes it self-signed.
CertPtr NewCert(EVP_PKEY* key, const char* cn, X509* signerCert, EVP_PKEY* signerKey, long serial) {
  CertPtr cert(X509_new());
  Check(cert != nullptr, "X509_new");
  Check(X509_set_version(cert.get(), X509_VERSION_3) == 1, "certificate version");
  Check(ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial) == 1, "serial number");
  Check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600) != nullptr, "validity start");
  // 29 days ahead plus the day back above gives the 30 days of validity.
  Check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), 29L * 24 * 3600) != nullptr, "validity end");
  Check(X509_set_pubkey(cert.get(), key) == 1, "public key");
  // Points into cert: entries added here change the certificate directly, and the name must not be
  // freed separately.
  X509_NAME* name = X509_get_subject_name(cert.get());
  Check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Pelk test"), -1, -1, 0) == 1,
        "subject");
  Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1,
                                   -1, 0) == 1,
        "subject");
  // For the self-signed case the issuer name is copied from this certificate's own subject, so the
  // subject has to be complete by now.
  X509* signer = signerCert ? signerCert : cert.get();
  Check(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) == 1, "signer name");
  // Added to the CA too, since the authority key identifier of a certificate it signs is taken
  // from here.
  AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  if (!signerCert) {
    AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    // Clients match the host they connect to against these names, so a URL with another address or
    // host name fails verification.
    AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  // Signing comes last because the signature covers the fields and extensions set above. X509_sign
  // returns the signature's length, hence > 0 and not == 1.
  Check(X509_sign(cert.get(), signerKey, EVP_sha256()) > 0, "signing");
  return cert;
}

// Runs write on a memory BIO and returns what it wrote; write must return 1 on success, as the
// PEM_write_bio functions do.
template <typename Write>
std::string ToPem(Write write) {
  std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
  Check(bio != nullptr, "BIO_new");
  Check(write(bio.get()) == 1, "PEM encoding");
  char* data = nullptr;
  long size = BIO_get_mem_data(bio.get(), &data);
  // data belongs to the BIO, so the bytes are copied before bio frees it.
  return std::string(data, static_cast<size_t>(size));
}

}  // namespace

TestCa::TestCa(const std::string& folder) {
  KeyPtr caKey = NewKey();
  // Serials only need to differ between the two certificates of one CA.
  CertPtr caCert = NewCert(caKey.get(), "Pelk test CA", nullptr, caKey.get(), 1);
  KeyPtr serverKey = NewKey();
  CertPtr serverCert = NewCert(serverKey.get(), "127.0.0.1", caCert.get(), caKey.get(), 2);

  caCertPem_ = ToPem([&](BIO* b) { return PEM_write_bio_X509(b, caCert.get()); });
  serverCertPem_ = ToPem([&](BIO* b) { return PEM_write_bio_X509(b, serverCert.get()); });
  serverKeyPem_ = ToPem([&](BIO* b) {
    // The null cipher leaves the key unencrypted, so it loads without a passphrase.
    return PEM_write_bio_PrivateKey(b, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  caFile_ = folder + "/ca.pem";
  std::ofstream out(caFile_, std::ios::binary | std::ios::trunc);
  out << caCertPem_;
  // Closing flushes the buffer, so a write that fails this late still shows in the check below.
  out.close();
  if (!out) throw std::runtime_error("test CA: cannot write " + caFile_);
}

}  // namespace pelk::testing
