/*
 * Makes built files out of authored ones: SVGs go through the external program rsvg-convert, and
 * the rest is copied by WriteFile. ConvertedName and Convert must agree on which extensions are
 * drawn, or a file's name would not match its content.
 */
#include "assetbuild/Conversion.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "core/Errors.h"
#include "core/io/Files.h"

namespace AssetBuild {
namespace {

void Rasterise(const Path& source, const Path& output) {
    // The "--" keeps a source path that starts with a dash from being read as an option.
    const char* const arguments[] = {"rsvg-convert", "--output", output.c_str(), "--", source.c_str(), nullptr};
    pid_t process = 0;
    if (posix_spawnp(&process, arguments[0], nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0) {
        throw IOException("rsvg-convert is needed to draw " + source.string());
    }
    int status = 0;
    // A status other than zero covers both a failing exit code and death by a signal.
    if (waitpid(process, &status, 0) != process || status != 0) {
        // A half-drawn picture must not stay behind and pass for a finished one.
        std::filesystem::remove(output);
        throw IOException(source.string() + " could not be drawn");
    }
}

}  // namespace

Path ConvertedName(Path source) {
    return source.extension() == ".svg" ? source.replace_extension(".png") : source;
}

void Convert(const Path& source, const Path& output) {
    source.extension() == ".svg" ? Rasterise(source, output) : WriteFile(output, Files::ReadText(source));
}

void WriteFile(const Path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // The flush brings out errors such as a full disk here, where they can still be thrown; the
    // stream's destructor would swallow them.
    if (!stream.write(bytes.data(), std::streamsize(bytes.size())).flush())
        throw IOException("Cannot write " + file.string());
}

}  // namespace AssetBuild
