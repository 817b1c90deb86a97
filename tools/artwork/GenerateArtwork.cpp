// Draws every image of the editor and writes it as a PNG into the given folder.
//
// Regenerate the committed images (from the repository's root, after a build):
//     build/tools/gyrolab_artwork resources
// The normal build embeds the committed PNGs and never runs this program. The output depends only
// on this code and the font files (fonts-liberation, fonts-urw-base35), so running it twice writes
// the same bytes.
//
// With --check it writes nothing and instead fails if the folder's PNGs are not what the drawing
// code makes now (a drawing changed without regenerating, an image missing or left over); the
// tests run it on resources/.

#include "tools/artwork/Artwork.h"
#include "tools/common/ToolSupport.h"

#include <iostream>

namespace
{
juce::Image draw(const art::ImageRecipe& recipe)
{
    // Opaque images are written without an alpha channel; the others start fully transparent.
    juce::Image image(recipe.opaque ? juce::Image::RGB : juce::Image::ARGB, recipe.width,
                      recipe.height, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    recipe.draw(g);
    return image;
}

// The image as it comes back from a PNG file: with its alpha unpremultiplied for the file and
// premultiplied again, a faint pixel may not come back exactly as drawn.
juce::Image throughPng(const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return juce::ImageFileFormat::loadFrom(out.getData(), out.getDataSize());
}

// Whether the file holds the image: same size, alpha channel and pixels.
bool fileMatches(const juce::File& file, const juce::Image& drawn, juce::String& why)
{
    const auto actual = juce::ImageFileFormat::loadFrom(file);
    if (actual.isNull())
    {
        why = "missing or not a PNG";
        return false;
    }
    const auto expected = throughPng(drawn);
    if (actual.getBounds() != expected.getBounds() ||
        actual.hasAlphaChannel() != expected.hasAlphaChannel())
    {
        why = "size or alpha channel differs";
        return false;
    }
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            if (actual.getPixelAt(x, y) != expected.getPixelAt(x, y))
            {
                why = "pixel (" + juce::String(x) + ", " + juce::String(y) + ") differs";
                return false;
            }
    return true;
}

int check(const juce::File& folder, const std::vector<art::ImageRecipe>& recipes)
{
    int faults = 0;
    juce::StringArray drawn;
    for (const auto& recipe : recipes)
    {
        drawn.add(recipe.name + ".png");
        juce::String why;
        if (!fileMatches(folder.getChildFile(recipe.name + ".png"), draw(recipe), why))
        {
            std::cerr << recipe.name << ".png: " << why << "\n";
            ++faults;
        }
    }
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*.png"))
        if (!drawn.contains(file.getFileName()))
        {
            std::cerr << file.getFileName() << ": not drawn by the generator\n";
            ++faults;
        }

    if (faults > 0)
        std::cerr << "regenerate with: gyrolab_artwork " << folder.getFullPathName() << "\n";
    return faults == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    const bool checking = argc == 3 && juce::String(argv[1]) == "--check";
    if (argc != 2 && !checking)
    {
        std::cerr << "usage: gyrolab_artwork [--check] FOLDER\n";
        return 2;
    }

    tools::HeadlessFramework framework;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[argc - 1]);

    art::Typefaces typefaces;
    if (!art::loadTypefaces(typefaces))
        return 1;
    const auto recipes = art::allImages(typefaces);

    if (checking)
        return check(folder, recipes);

    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }
    for (const auto& recipe : recipes)
    {
        const auto file = folder.getChildFile(recipe.name + ".png");
        if (!tools::writePng(draw(recipe), file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << file.getFileName() << " " << recipe.width << "x" << recipe.height << "\n";
    }
    return 0;
}
