#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn with QPainter: the item strip shared by
// the explorer tree, the item list, the add and choose dialogs and the
// wizard pages (18 by 16 pixels small, 32 by 32 large, the same order), and
// the tool bar and menu images (16 by 16). Drawn once and cached. GUI
// thread only (needs a QGuiApplication).
class CKivIcons
{
public:
    // Images of the item strip.
    enum ItemImage {
        DataSourceClosed = 0,
        DataSourceOpen = 1,
        Root = 2,
        Item = 3,
        Samples = 4,
        Mixes = 5,
        Specifications = 6,
        Sieves = 7,
        Fluids = 8,
        Folder = 9,
        UpOneLevel = 10,
        CustomField = 11,
        ItemImageCount
    };
    // Images of the tool bars and menus.
    enum ToolImage {
        NewSample = 0,
        OpenFile = 1,
        Connect = 2,
        Cut = 3,
        Copy = 4,
        Paste = 5,
        Delete = 6,
        ChooseFields = 7,
        Refresh = 8,
        WhatsThis = 9,
        Rename = 10,
        NewMix = 11,
        NewSpecification = 12,
        NewFluid = 13,
        NewSieve = 14,
        Properties = 15,
        HelpTopics = 16,
        Disconnect = 17,
        // The editors' tool bars, menus and specification band.
        Save = 18,
        ExportFile = 19,
        Email = 20,
        Print = 21,
        PrintPreview = 22,
        AddSieve = 23,
        RemoveSieve = 24,
        ChooseSieves = 25,
        AddFluid = 26,
        DeleteFluid = 27,
        MoveFluidUp = 28,
        MoveFluidDown = 29,
        ChooseFluids = 30,
        ShowFluids = 31,
        ShowGrading = 32,
        ShowPie = 33,
        AddSpec = 34,
        RemoveSpec = 35,
        ChooseSpecs = 36,
        // The print preview's tool bar.
        ZoomIn = 37,
        ZoomOut = 38,
        ClosePreview = 39,
        // The mix editor's tool bar and menus.
        AddSample = 40,
        AddMix = 41,
        RemoveConstituent = 42,
        ChooseSamples = 43,
        ChooseMixes = 44,
        ShowProportions = 45,
        ShowCosts = 46,
        FitToSpec = 47,
        ConstituentDetails = 48,
        ToolImageCount
    };

    static constexpr QSize kSmallItemSize{ 18, 16 };
    static constexpr QSize kLargeItemSize{ 32, 32 };
    static constexpr QSize kToolSize{ 16, 16 };

    // One image of the item strip, large or small; an index outside the
    // strip gives an empty pixmap of the size.
    static QPixmap ItemPixmap(int index, bool large);
    // Both sizes of an item image.
    static QIcon ItemIcon(int index);
    static QIcon ToolImage(int index);
    // The program's own picture, a jar of aggregate crossed by its grading
    // curve, from 16 to 256 pixels: the windows' icon.
    static QIcon ProgramIcon();
    static QPixmap ProgramPixmap(int side);
};
