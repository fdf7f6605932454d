/*
 * Tests `VerifyEd25519` with key pairs that TestSigner generates afresh in each test. The
 * signature may come as 64 raw bytes or as base64 text with a trailing newline. The key may come
 * as base64 of the raw 32 bytes or as base64 of a DER key-info block. Malformed keys or signatures
 * verify nothing.
 */
#include "update/Signature.h"

#include <gtest/gtest.h>

#include "TestSigner.h"

namespace kw::test {
namespace {

TEST(Signature, VerifiesTheWholeMessageByTheKey) {
    const TestSigner maker;
    // The message is 100,000 bytes, so changing byte 50,000 or appending one byte shows that the
    // whole message is covered, not just a prefix.
    const std::string setup = "a setup program\n" + std::string(100000, 's');
    const std::string signature = maker.Sign(setup);
    EXPECT_TRUE(VerifyEd25519(setup, signature, maker.PublicKey()));
    EXPECT_TRUE(VerifyEd25519(setup, TestSigner::Base64(signature) + "\n", maker.PublicKey()))
        << "a signature as base64 text";

    std::string tampered = setup;
    tampered[50000] = 't';
    EXPECT_FALSE(VerifyEd25519(tampered, signature, maker.PublicKey()));
    EXPECT_FALSE(VerifyEd25519(setup + "x", signature, maker.PublicKey()));
    // A new TestSigner means a new key pair, so its public key must reject the first signer's
    // signature.
    EXPECT_FALSE(VerifyEd25519(setup, signature, TestSigner().PublicKey())) << "another key";
}

TEST(Signature, TakesTheKeyAsRawBytesOrAsKeyInfo) {
    const TestSigner maker;
    const std::string signature = maker.Sign("plug-ins");
    // What `openssl pkey -pubout -outform DER | base64` gives for the same key.
    const std::string keyInfo =
        std::string("\x30\x2a\x30\x05\x06\x03\x2b\x65\x70\x03\x21\x00", 12) + maker.RawPublicKey();
    // Both key forms must lead to the same raw key, so the same signature verifies under each.
    EXPECT_TRUE(VerifyEd25519("plug-ins", signature, TestSigner::Base64(keyInfo)));
    EXPECT_TRUE(VerifyEd25519("plug-ins", signature, maker.PublicKey()));
}

TEST(Signature, MalformedKeysAndSignaturesVerifyNothing) {
    const TestSigner maker;
    const std::string signature = maker.Sign("x");
    for (const std::string key :
         {std::string(""), std::string("not base64!"), TestSigner::Base64(std::string(31, 'k')),
          TestSigner::Base64(std::string(33, 'k'))}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(VerifyEd25519("x", signature, key));
    }
    EXPECT_FALSE(VerifyEd25519("x", "", maker.PublicKey()));
    // A signature one byte short of 64 and one of 64 zero bytes must both fail, like an empty one.
    EXPECT_FALSE(VerifyEd25519("x", signature.substr(0, 63), maker.PublicKey()));
    EXPECT_FALSE(VerifyEd25519("x", std::string(64, '\0'), maker.PublicKey()));
    EXPECT_FALSE(VerifyEd25519("x", signature, kDefaultUpdatePublicKey))
        << "the built-in key is the maker's, not the test's";
}

}  // namespace
}  // namespace kw::test
