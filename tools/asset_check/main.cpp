// asset_check DIR [STAMP]: fails the build when the built assets in DIR do not match their
// manifest; touches STAMP when they do.
#include <fstream>
#include <iostream>

#include "asset_check/check.hpp"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: asset_check ASSETS_DIR [STAMP_FILE]\n";
        return 2;
    }
    const auto problems = assetcheck::check_built_assets(argv[1]);
    for (const auto& p : problems) std::cerr << "asset_check: " << argv[1] << ": " << p << "\n";
    if (!problems.empty()) return 1;
    if (argc == 3) std::ofstream(argv[2]) << "checked\n";
    return 0;
}
