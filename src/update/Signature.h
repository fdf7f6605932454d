#pragma once
// Signed downloads: a file is started or put in place only when "<file>.sig" beside it holds an
// Ed25519 signature of the whole file by the key of the setting "UpdatePublicKey".

#include <string_view>

namespace kw {

struct Session;

inline constexpr std::string_view kUpdatePublicKeyKey = "UpdatePublicKey";
/// The maker's release key (base64 of the 32 raw bytes); a setting replaces it.
inline constexpr std::string_view kDefaultUpdatePublicKey =
    "8P41C1XJjehU1Fnyr07jtUHF6/422BLQ6keSZTRRMDk=";
inline constexpr std::string_view kSignatureSuffix = ".sig";

/// Whether `signature` (the 64 raw bytes, or their base64 text) is an Ed25519 signature of
/// `message` by `publicKey` (base64 of the 32 raw bytes, or of the key's SubjectPublicKeyInfo as
/// `openssl pkey -pubout -outform DER` writes it). A malformed key or signature verifies nothing.
bool VerifyEd25519(std::string_view message, std::string_view signature,
                   std::string_view publicKey);

/// The key of the setting "UpdatePublicKey", or the built-in one.
std::string_view UpdatePublicKey(Session& ctx, std::string& storage);

/// Whether `contents` verify against "<file>.sig" (Windows path) and the update key.
bool IsSignedBy(Session& ctx, std::string_view file, std::string_view contents);

/// Whether the file (Windows path) verifies against "<file>.sig" and the update key.
bool IsSignedDownload(Session& ctx, std::string_view file);

}  // namespace kw
