// Draws every image of the editor and writes it as a PNG into the given folder.
//
// Regenerate the committed images (from the repository's root, after a build):
//     build/tools/gyrolab_artwork resources
// The normal build embeds the committed PNGs and never runs this program. The output depends only
// on this code and the font files (fonts-liberation, fonts-urw-base35), so running it twice writes
// the same bytes.

#include "Artwork.h"

#include <iostream>

namespace
{
bool writePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream(image, out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: gyrolab_artwork OUTPUT_FOLDER\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    art::Typefaces typefaces;
    if (!art::loadTypefaces(typefaces))
        return 1;

    for (const auto& spec : art::allImages(typefaces))
    {
        // Opaque images are written without an alpha channel; the others start fully transparent.
        juce::Image image(spec.opaque ? juce::Image::RGB : juce::Image::ARGB, spec.width,
                          spec.height, true, juce::SoftwareImageType());
        {
            juce::Graphics g(image);
            spec.draw(g);
        }
        const auto file = folder.getChildFile(spec.name + ".png");
        if (!writePng(image, file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << file.getFileName() << " " << spec.width << "x" << spec.height << "\n";
    }
    return 0;
}
