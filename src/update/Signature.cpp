#include "update/Signature.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <string>

#include "config/ConfigStore.h"
#include "session/Session.h"
#include "text/Trim.h"

namespace kw {
namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kSignatureBytes = 64;
/// The DER prefix of an Ed25519 SubjectPublicKeyInfo; the raw key follows it.
constexpr unsigned char kKeyInfoPrefix[] = {0x30, 0x2a, 0x30, 0x05, 0x06, 0x03,
                                            0x2b, 0x65, 0x70, 0x03, 0x21, 0x00};

std::optional<std::string> DecodeBase64(std::string_view text) {
    text = Trim(text, " \t\r\n");
    // Only whole four-character groups decode, so empty or blank-only text fails here.
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // The block decoder counts the padding as zero bytes.
    std::size_t padding = 0;
    // Trailing "=" are counted to cut the zero bytes the decoder adds: a 44-character text with
    // one "=" decodes to 33 bytes and keeps 32.
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++padding;
    if (padding > 2) return std::nullopt;
    out.resize(static_cast<std::size_t>(length) - padding);
    return out;
}

std::optional<std::string> RawKey(std::string_view publicKey) {
    std::optional<std::string> bytes = DecodeBase64(publicKey);
    if (!bytes) return std::nullopt;
    const std::string_view prefix(reinterpret_cast<const char*>(kKeyInfoPrefix),
                                  sizeof kKeyInfoPrefix);
    // The prefix is stripped only when exactly the key's bytes follow it; any other length must
    // already be the raw key to pass the size check below.
    if (bytes->size() == prefix.size() + kKeyBytes && bytes->starts_with(prefix))
        bytes->erase(0, prefix.size());
    if (bytes->size() != kKeyBytes) return std::nullopt;
    return bytes;
}

std::optional<std::string> RawSignature(std::string_view signature) {
    // Base64 of 64 bytes is 88 characters long, so a text of exactly 64 characters can only be the
    // raw signature.
    if (signature.size() == kSignatureBytes) return std::string(signature);
    std::optional<std::string> bytes = DecodeBase64(signature);
    if (!bytes || bytes->size() != kSignatureBytes) return std::nullopt;
    return bytes;
}

}  // namespace

bool VerifyEd25519(std::string_view message, std::string_view signature,
                   std::string_view publicKey) {
    const std::optional<std::string> key = RawKey(publicKey);
    const std::optional<std::string> raw = RawSignature(signature);
    if (!key || !raw) return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(key->data()),
                                    key->size()),
        EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(),
                                                                     EVP_MD_CTX_free);
    // Ed25519 signs the message itself, so OpenSSL's one-shot verify is set up with no digest
    // named; any failure in this setup counts as not verified.
    if (!pkey || !md || EVP_DigestVerifyInit(md.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    return EVP_DigestVerify(md.get(), reinterpret_cast<const unsigned char*>(raw->data()),
                            raw->size(), reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

// `storage` owns the text the returned view points into, so the caller must keep it alive while
// the key is in use. A blank setting falls back to the built-in key.
std::string_view UpdatePublicKey(Session& ctx, std::string& storage) {
    storage = GetConfig(ctx, kSection, kUpdatePublicKeyKey);
    storage = std::string(Trim(storage));
    return storage.empty() ? kDefaultUpdatePublicKey : std::string_view(storage);
}

bool IsSignedBy(Session& ctx, std::string_view file, std::string_view contents) {
    platform::WinError error = platform::kErrorSuccess;
    const std::optional<std::string> signature =
        ctx.services.files.ReadFile(std::string(file) + std::string(kSignatureSuffix), error);
    std::string storage;
    return signature && VerifyEd25519(contents, *signature, UpdatePublicKey(ctx, storage));
}

bool IsSignedDownload(Session& ctx, std::string_view file) {
    platform::WinError error = platform::kErrorSuccess;
    const std::unique_ptr<platform::MappedFile> mapped = ctx.services.files.MapFile(file, error);
    return mapped && IsSignedBy(ctx, file, mapped->Contents());
}

}  // namespace kw
