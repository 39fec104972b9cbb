// asdtool verify DIR: every file of an evidence bundle against its manifest, and the
// manifest's signature; the outcome is appended to the bundle's custody.log.
#include "bundle_verify.h"
#include "commands.h"
#include "custody_log.h"
#include "exit_codes.h"

#include <iostream>

void AddVerifyCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "verify", "Check an evidence bundle: each file OK, CHANGED, MISSING or EXTRA");
    cmd->footer("Exit status 0 only when every file is OK and the signature, when the "
                "bundle is signed, holds.");
    auto dir = std::make_shared<std::string>();
    cmd->add_option("DIR", *dir, "the bundle folder")->required();
    cmd->callback([dir] {
        // Tested before anything else, so that no custody entry is attempted for a path that is
        // not a folder.
        if (!std::filesystem::is_directory(*dir)) {
            std::cerr << "asdtool verify: " << *dir << ": not a folder\n";
            g_exitStatus = kExitBadInput;
            return;
        }
        // The check is complete before the custody entry is appended below, so it sees the bundle
        // as it was before this run's own entry.
        const evidence::BundleCheck check = evidence::VerifyBundle(*dir);
        int problems = 0;
        for (const evidence::FileCheck& file : check.files) {
            std::cout << evidence::FileStatusText(file.status) << "\t" << file.path;
            if (!file.why.empty()) {
                std::cout << "\t(" << file.why << ")";
            }
            std::cout << "\n";
            // The comparison adds 1 for each file that is not Ok: one CHANGED and one EXTRA among
            // five files give 2.
            problems += file.status != evidence::FileStatus::Ok;
        }
        switch (check.signature) {
        case evidence::SignatureStatus::Unsigned:
            std::cout << "signature: none\n";
            break;
        case evidence::SignatureStatus::Valid:
            std::cout << "signature: OK, key " << check.keyFingerprint << "\n";
            break;
        case evidence::SignatureStatus::Invalid:
            std::cout << "signature: BAD\n";
            break;
        }
        // The verdict comes from AllOk and not from the problem count, because a bad signature
        // fails a bundle whose files all match. The outcome then reads "FAILED: 0 file(s) not OK,
        // bad signature".
        const bool ok = check.AllOk();
        const std::string outcome =
            ok ? "OK"
               : "FAILED: " + std::to_string(problems) + " file(s) not OK" +
                     (check.signature == evidence::SignatureStatus::Invalid ? ", bad signature"
                                                                            : "");
        std::cout << (ok ? "verified: all files OK\n" : "verification FAILED\n");
        // Both outcomes are logged, failures included. If the entry cannot be written, the command
        // reports bad input even when the bundle itself verified.
        if (const std::string error = evidence::AppendCustody(*dir, "verified", outcome);
            !error.empty()) {
            std::cerr << "asdtool verify: " << error << "\n";
            g_exitStatus = kExitBadInput;
        }
        // Only failures set the status; on success it keeps its initial kExitOk.
        if (!ok) {
            g_exitStatus = kExitBadInput;
        }
    });
}
