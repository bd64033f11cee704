// Any bytes as the content of a configuration file: the length rules and
// header checks of core::imageFromBytes, and for every image that loads, the
// decoder and the encoder. No file is touched.
//
// Properties checked (a failure traps, so libFuzzer keeps the input):
// - the result follows the length and header rules of config_file.h;
// - a rejected input leaves the image passed in as it was, a loaded one puts
//   exactly the first 1024 bytes there;
// - decoding leaves the editor state alone;
// - a decoded image encodes to an image that decodes to the same saved
//   model, names cut to the 15 bytes a name slot keeps, and that image
//   encodes to itself;
// - an image without the magic byte changes nothing when decoded.

#include "core/config_file.h"
#include "core/config_image.h"
#include "support/model_compare.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "load_bytes_fuzzer: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::fflush(stderr);
    __builtin_trap();
}

void check(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

// The image the editor holds before anything is loaded.
const core::ConfigImage& factoryImage()
{
    static const core::ConfigImage image = [] {
        core::ConfigModel model;
        core::SetDefaults(model);
        core::FillSDdata(model);
        return model.configImage;
    }();
    return image;
}

struct Expected {
    core::LoadStatus status;
    text::TextId fault;
};

// The rules of imageFromBytes as config_file.h states them.
Expected expectedResult(const std::uint8_t* data, std::size_t size)
{
    if (size < 512)
        return {core::LoadStatus::IoError, text::txtFileFaulty};
    if (data[0] != 0xB4)
        return {core::LoadStatus::HeaderFault, text::txtFileFaulty};
    if (data[1] != 1)
        return {core::LoadStatus::HeaderFault, text::txtWrongDeviceFile};
    if (data[2] != 1)
        return {core::LoadStatus::HeaderFault, text::txtFileWrongVersionNumber};
    if (size < core::imageSize)
        return {core::LoadStatus::IoError, text::txtFileFaulty};
    return {core::LoadStatus::Loaded, text::txtFileFaulty};
}

void checkDecodeAndEncode(const core::ConfigImage& image)
{
    // Decode into a model that holds the factory values and some editor state.
    core::ConfigModel loaded;
    core::SetDefaults(loaded);
    loaded.currentSource = 7;
    loaded.updatingControls = true;
    loaded.currentFileName = "before.tvc";
    loaded.configImage = image;
    core::Filldata(loaded);
    check(loaded.currentSource == 7 && loaded.updatingControls && loaded.currentFileName == "before.tvc",
          "decoding changed the editor state");
    check(loaded.configImage == image, "decoding changed the image");

    core::ConfigModel encoded = loaded;
    core::FillSDdata(encoded);
    check(encoded.configImage[0] == 0xB4 && encoded.configImage[1] == 1 && encoded.configImage[2] == 1,
          "the encoded image has no valid header");

    // Decode the new image into a model that holds other values throughout.
    core::ConfigModel reread;
    reread.configImage = encoded.configImage;
    core::Filldata(reread);
    const std::string differences = testsupport::savedDifferences(reread, testsupport::namesAsSaved(loaded));
    if (!differences.empty())
        fail("a re-encoded image decodes to another model", differences);

    core::ConfigModel again = reread;
    core::FillSDdata(again);
    check(again.configImage == encoded.configImage, "encoding a decoded image does not give the image back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    core::ConfigImage image = factoryImage();
    const core::LoadResult result = core::imageFromBytes(data, size, image);
    const Expected expected = expectedResult(data, size);

    check(result.status == expected.status, "the load result breaks the length and header rules");
    if (result.status == core::LoadStatus::HeaderFault)
        check(result.fault == expected.fault, "a header fault names the wrong message");
    if (result.status == core::LoadStatus::IoError)
        check(!result.reason.empty(), "a file that cannot be read gives no reason");

    if (result.status != core::LoadStatus::Loaded) {
        check(image == factoryImage(), "a rejected input changed the image");
    } else {
        check(std::memcmp(image.data(), data, core::imageSize) == 0, "the loaded image is not the file's first 1024 bytes");
        checkDecodeAndEncode(image);
    }

    // The decoder leaves a model alone when the magic byte is missing.
    if (size >= core::imageSize && data[0] != 0xB4) {
        core::ConfigModel model;
        core::SetDefaults(model);
        const core::ConfigModel before = model;
        std::memcpy(model.configImage.data(), data, core::imageSize);
        core::Filldata(model);
        const std::string differences = testsupport::savedDifferences(model, before);
        if (!differences.empty())
            fail("an image without the magic byte was decoded", differences);
    }
    return 0;
}
