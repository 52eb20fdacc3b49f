// The window classes are added to this library one file each.
namespace {
[[maybe_unused]] constexpr int guiLibraryAnchor = 0;
}
