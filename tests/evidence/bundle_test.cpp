/*
 * Runs the evidence, verify and keygen commands on a small generated card and checks what they
 * leave on disk, what they print and their exit status. The fixture creates the card and a signing
 * key first, because a bundle needs both. The tests then damage a finished bundle in one way at a
 * time and expect verification to name the file concerned. The last test skips the commands and
 * feeds hand-made manifests straight to the parser.
 */
#include "asdtool_in_process.h"
#include "manifest.h"
#include "small_card.h"
#include "test_folder.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class BundleTest : public testing::Test {
protected:
    void SetUp() override {
        card = MakeSmallCard(folder / "card");
        const CommandRun keygen = Asdtool({"keygen", "--out", key.string()});
        ASSERT_EQ(keygen.status, 0) << keygen.err;
    }
    // Returns the outcome unchecked, since one test expects this very call to fail.
    CommandRun MakeBundle() {
        return Asdtool({"evidence", card.recording.string(), "--out", bundle.string(), "--sign",
                        key.string()});
    }

    // Members are initialised in the order they are declared, so folder has to stay ahead of the
    // two paths built from it.
    fs::path folder = TestFolder();
    fs::path key = folder / "signing.key";
    fs::path bundle = folder / "bundle";
    SmallCard card;
};

TEST_F(BundleTest, AFreshBundleHoldsBitExactCopiesAndVerifies) {
    const CommandRun made = MakeBundle();
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(ReadAll(bundle / "recordings" / "REC00000001.asd"), ReadAll(card.recording));
    for (const char* name : {"data/recinfo", "data/recinfo.bak", "configs/basic_conf"}) {
        EXPECT_EQ(ReadAll(bundle / "card" / name), ReadAll(card.root / name)) << name;
    }
    const auto manifest = nlohmann::json::parse(ReadAll(bundle / "manifest.json"));
    // Six entries: three card files, two lossless videos and the recording. The recording is
    // expected last, as "recordings/" sorts after "card/" and "lossless/".
    EXPECT_EQ(manifest["files"].size(), 6u);
    EXPECT_EQ(manifest["files"][5]["path"], "recordings/REC00000001.asd");
    EXPECT_EQ(manifest["files"][5]["size"], fs::file_size(card.recording));
    // An Ed25519 signature is 64 raw bytes, so the file holds nothing else, neither encoding nor
    // newline.
    EXPECT_EQ(ReadAll(bundle / "manifest.json.sig").size(), 64u);

    const CommandRun verified = Asdtool({"verify", bundle.string()});
    EXPECT_EQ(verified.status, 0) << verified.out;
    EXPECT_NE(verified.out.find("OK\trecordings/REC00000001.asd\n"), std::string::npos);
    EXPECT_NE(verified.out.find("signature: OK"), std::string::npos);
    // Read only after verify has run, because verify adds its own line to the log that creation
    // began.
    const std::string log = ReadAll(bundle / "custody.log");
    EXPECT_NE(log.find("\tcreated\t"), std::string::npos);
    EXPECT_NE(log.find("\tverified\tOK\t"), std::string::npos);
}

TEST_F(BundleTest, EveryKindOfChangeFailsVerificationNamingTheFile) {
    ASSERT_EQ(MakeBundle().status, 0);
    // Copied before the first verify, which would append to custody.log. Every case restores the
    // bundle from here, so that it fails for its own change and not for an earlier one.
    const fs::path pristine = folder / "pristine";
    fs::copy(bundle, pristine, fs::copy_options::recursive);

    enum class Change { FlipByte, Truncate, Remove };
    struct Case {
        const char* file;
        Change change;
        const char* expected; // the status verify prints for that file
    };
    const Case cases[] = {
        {"recordings/REC00000001.asd", Change::FlipByte, "CHANGED"},
        {"card/data/recinfo", Change::FlipByte, "CHANGED"},
        {"card/data/recinfo.bak", Change::FlipByte, "CHANGED"},
        {"card/configs/basic_conf", Change::FlipByte, "CHANGED"},
        {"lossless/REC00000001-front.mkv", Change::FlipByte, "CHANGED"},
        {"manifest.json", Change::FlipByte, "CHANGED"},
        {"manifest.json.sig", Change::FlipByte, "CHANGED"},
        {"public_key.pem", Change::FlipByte, "CHANGED"},
        {"custody.log", Change::FlipByte, "CHANGED"},
        {"recordings/REC00000001.asd", Change::Truncate, "CHANGED"},
        {"custody.log", Change::Truncate, "CHANGED"},
        {"lossless/REC00000001-rear.mkv", Change::Remove, "MISSING"},
        {"manifest.json.sig", Change::Remove, "MISSING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(bundle);
        fs::copy(pristine, bundle, fs::copy_options::recursive);
        const fs::path file = bundle / c.file;
        std::string bytes = ReadAll(file);
        switch (c.change) {
        case Change::FlipByte:
            // Flipping one bit in the middle keeps the length, so comparing sizes cannot reveal
            // it; the contents must be checked.
            bytes[bytes.size() / 2] ^= 0x01;
            WriteBytes(file, bytes);
            break;
        case Change::Truncate:
            WriteBytes(file, bytes.substr(0, bytes.size() - 1));
            break;
        case Change::Remove:
            fs::remove(file);
            break;
        }
        const CommandRun verified = Asdtool({"verify", bundle.string()});
        EXPECT_NE(verified.status, 0);
        EXPECT_NE(verified.out.find(std::string(c.expected) + "\t" + c.file), std::string::npos)
            << verified.out;
    }

    fs::remove_all(bundle);
    fs::copy(pristine, bundle, fs::copy_options::recursive);
    // The listed files are all intact here, so verify has to look through the folder for files the
    // manifest does not know.
    WriteBytes(bundle / "recordings" / "extra.asd", "planted");
    const CommandRun extra = Asdtool({"verify", bundle.string()});
    EXPECT_NE(extra.status, 0);
    EXPECT_NE(extra.out.find("EXTRA\trecordings/extra.asd"), std::string::npos) << extra.out;

    // A folder swapped for a link to a copy elsewhere: the files read the same, but
    // they are no longer in the bundle.
    fs::rename(bundle / "card", folder / "card-copy");
    // Hashing through the link would give matching results, so verify has to notice the link
    // itself.
    fs::create_directory_symlink(folder / "card-copy", bundle / "card");
    const CommandRun linked = Asdtool({"verify", bundle.string()});
    EXPECT_NE(linked.status, 0);
    EXPECT_NE(linked.out.find("CHANGED\tcard/data/recinfo"), std::string::npos) << linked.out;
}

// The output folder must not already hold files, and a refusal leaves them untouched. The second
// half passes the public key where the private one belongs: the command fails and the bundle
// folder must not exist afterwards.
TEST_F(BundleTest, AFolderInUseIsRefusedAndAFailedBundleLeavesNothing) {
    WriteBytes(bundle / "old.txt", "someone's file");
    EXPECT_NE(MakeBundle().status, 0);
    EXPECT_EQ(FilesIn(bundle), std::vector<std::string>{"old.txt"});

    fs::remove_all(bundle);
    const CommandRun badKey = Asdtool({"evidence", card.recording.string(), "--out",
                                       bundle.string(), "--sign", (key.string() + ".pub")});
    EXPECT_NE(badKey.status, 0);
    EXPECT_NE(badKey.err.find("not an Ed25519 private key"), std::string::npos) << badKey.err;
    EXPECT_FALSE(fs::exists(bundle));
}

TEST_F(BundleTest, KeygenKeepsThePrivateKeyToItsOwner) {
    struct stat info {};
    ASSERT_EQ(::stat(key.c_str(), &info), 0);
    // The mask keeps only the permission bits, which must grant the owner reading and writing and
    // give group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const CommandRun again = Asdtool({"keygen", "--out", key.string()});
    EXPECT_NE(again.status, 0); // never replaces a key
    // Confirms that the marker really occurs in the key file, so its absence from both output
    // streams below means something.
    const std::string secret = ReadAll(key);
    EXPECT_NE(secret.find("PRIVATE KEY"), std::string::npos);
    EXPECT_EQ(again.out.find("PRIVATE"), std::string::npos);
    EXPECT_EQ(again.err.find("PRIVATE"), std::string::npos);
}

// A manifest of one file; what ParseManifest says of it ("" when it accepts it).
std::string ManifestError(const nlohmann::json& path, const nlohmann::json& size) {
    // Every other field is well formed, including a digest of 64 hex digits, so an error can only
    // come from the path or size under test.
    const nlohmann::json manifest = {
        {"program", "p"},
        {"version", "1"},
        {"created", "t"},
        {"volume", nullptr},
        {"files", {{{"path", path}, {"size", size}, {"sha256", std::string(64, 'a')}}}}};
    std::string error;
    return evidence::ParseManifest(manifest.dump(), error) ? "" : error;
}

TEST(Manifest, PathsThatCouldLeaveTheBundleAndSizesThatAreNoByteCountAreRefused) {
    // Besides absolute paths and "..", this covers spellings that are not in plain form: doubled
    // or trailing slashes, "./", backslashes and the empty path. "a/../../b" starts inside the
    // bundle but ends outside it.
    for (const char* path :
         {"/etc/passwd", "../outside", "a/../../b", "a//b", "./a", "a\\b", "a/", ""}) {
        EXPECT_NE(ManifestError(path, 1).find("refused path"), std::string::npos) << path;
    }
    // A negative number, a fraction, a number beyond any 64-bit size and a string: each is valid
    // JSON, so the parser has to check type and range itself.
    for (const nlohmann::json& size :
         {nlohmann::json(-1), nlohmann::json(1.5), nlohmann::json(1e300), nlohmann::json("1")}) {
        EXPECT_NE(ManifestError("a", size), "") << size;
    }
    // An ordinary path and size must pass, which shows that the refusals above are not blanket
    // ones.
    EXPECT_EQ(ManifestError("lossless/REC-front.mkv", 1), "");
}

} // namespace
