#pragma once

#include "platform/com/DispParams.h"
#include "platform/com/Guid.h"

#include <cstdint>

// The published definition of the grading-plot control: what a host needs
// to create it and to call it by dispatch id. Hosts include only this.

// A colour as 0x00BBGGRR.
using COLORREF = uint32_t;

inline constexpr CLSID CLSID_GradingPlot{0xD3322237, 0xACD6, 0x49F8,
                                         {0x83, 0x63, 0x7F, 0xF0, 0x92, 0xD3, 0x5E, 0x53}};
inline constexpr IID IID_IGradingPlot{0x3696A06B, 0x68E8, 0x411A,
                                      {0xA1, 0xB9, 0xFF, 0x7C, 0x60, 0x33, 0x9C, 0x74}};
inline constexpr IID DIID__IGradingPlotEvents{0x379E8501, 0x441C, 0x44A4,
                                              {0x85, 0xCE, 0x5B, 0x2D, 0x12, 0x6D, 0x8D, 0x8B}};
inline constexpr GUID LIBID_TESSAPLOTLib{0xD4A0DCE4, 0x3F20, 0x47C7,
                                         {0xBE, 0xEB, 0x65, 0x2F, 0xF0, 0xBF, 0x03, 0x79}};

inline constexpr const char* kGradingPlotProgId = "Tessaplot.GradingPlot.1";
inline constexpr const char* kGradingPlotVersionIndependentProgId = "Tessaplot.GradingPlot";

// Dispatch ids of IGradingPlot. Argument types: short VT_I2, long VT_I4,
// int VT_INT, unsigned long VT_UI4, double VT_R8, BSTR VT_BSTR; a caller may
// pass any integer type where an integer is asked for.
namespace GradingPlotDispid {
inline constexpr DISPID NumGraphs = 1;              // get / put short
inline constexpr DISPID XTitle = 2;                 // get / put BSTR
inline constexpr DISPID YTitle = 3;                 // get / put BSTR
inline constexpr DISPID SetPlotColour = 4;          // short Graph, unsigned long colour
inline constexpr DISPID SetTickPoint = 5;           // double dSize, BSTR Name
inline constexpr DISPID SetPlotPoint = 6;           // short Graph, double dSize, double dPercPassing
inline constexpr DISPID SetPlotStyle = 7;           // short Graph, int Style
inline constexpr DISPID SetPlotWidth = 8;           // short Graph, int Width
inline constexpr DISPID ClearAllPoints = 9;         //
inline constexpr DISPID AddPercPassingSpec = 10;    // double dSize, double dMin, double dMax
inline constexpr DISPID AddPercRetSpec = 11;        // double dSizeFrom, dSizeTo, dMin, dMax
inline constexpr DISPID ClearAllSpecs = 12;         //
inline constexpr DISPID SemiLog = 13;               // get / put long
inline constexpr DISPID SetFontHeightPrivate = 14;  // int nHeight
inline constexpr DISPID ClearFontHeightPrivate = 15;//
inline constexpr DISPID GraphPaper = 16;            // get / put long
inline constexpr DISPID CrossHairs = 17;            // get / put long
inline constexpr DISPID LargestSieveFirst = 18;     // get / put long
inline constexpr DISPID FlashOn = 19;               // short Graph
inline constexpr DISPID FlashOff = 20;              //
} // namespace GradingPlotDispid

// Dispatch ids of the events _IGradingPlotEvents.
namespace GradingPlotEventDispid {
inline constexpr DISPID MouseOverGraph = 1;  // double dSize, double dPercPassing
inline constexpr DISPID ContextMenu = 2;     // int x, int y (VT_I4), screen coordinates
} // namespace GradingPlotEventDispid
