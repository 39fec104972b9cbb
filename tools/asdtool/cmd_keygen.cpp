// asdtool keygen --out KEYFILE: an Ed25519 key pair for signing evidence bundles.
#include "commands.h"
#include "exit_codes.h"
#include "signing.h"

#include <fstream>
#include <iostream>
#include <iterator>

// Creates a signing key pair and prints where the two files are, along with the public key's
// fingerprint. Nothing of the private key itself is printed, only its path.
void AddKeygenCommand(CLI::App& app) {
    auto* cmd =
        app.add_subcommand("keygen", "Make an Ed25519 key pair for signing evidence bundles");
    cmd->footer("Writes the private key to KEYFILE (mode 0600; an existing file is never "
                "replaced) and the public key to KEYFILE.pub. Only the public key's "
                "fingerprint is printed.");
    auto out = std::make_shared<std::string>();
    cmd->add_option("--out", *out, "the private key file")->required();
    cmd->callback([out] {
        // Appended to the whole name, not swapped for an extension: my.key gives my.key.pub.
        const std::string publicFile = *out + ".pub";
        // An empty text means success. On failure nothing goes to standard output.
        if (const std::string error = evidence::GenerateKeyPair(*out, publicFile); !error.empty()) {
            std::cerr << "asdtool keygen: " << error << "\n";
            g_exitStatus = kExitBadInput;
            return;
        }
        // The fingerprint is taken from the public key as read back from its file, so it describes
        // what was written there. Binary mode keeps the bytes unchanged.
        std::ifstream in(publicFile, std::ios::binary);
        const std::string pem{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::cout << "private key " << *out << "\npublic key  " << publicFile << "\nfingerprint "
                  << evidence::KeyFingerprint(pem) << "\n";
    });
}
