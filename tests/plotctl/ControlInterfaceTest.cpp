#include "platform/com/CClassRegistry.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/CDispatchDriver.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/IConnectionPointContainer.h"
#include "platform/com/IPersistStreamInit.h"
#include "platform/com/CInprocServer.h"
#include "tests/plotctl/PlotTestSupport.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plottest;

namespace {

namespace D = GradingPlotDispid;

CDispatchDriver CreateDispatch()
{
    CComPtr<IDispatch> dispatch;
    EXPECT_EQ(CoCreateInstance(CLSID_GradingPlot, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               dispatch.put_void()),
              S_OK);
    return CDispatchDriver(dispatch.get());
}

int32_t GetLong(const CDispatchDriver& d, DISPID id)
{
    CComVariant v;
    EXPECT_EQ(d.GetProperty(id, VT_I4, &v), S_OK);
    return v.lVal;
}

void SendMouseMove(QWidget* widget, int x, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), widget->mapToGlobal(QPointF(x, y)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

TEST(ControlRegistrationTest, RegistersTheClassWithTheLibrarysPath)
{
    const QString key = "CLSID\\" + CLSID_GradingPlot.ToString();
    EXPECT_EQ(CClassRegistry::Value(key), "GradingPlot Class");
    EXPECT_EQ(CClassRegistry::Value(key + "\\InprocServer32"), LibraryPath());
    EXPECT_EQ(CClassRegistry::Value(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(CClassRegistry::Value(key + "\\ProgID"), "Tessaplot.GradingPlot.1");
    EXPECT_EQ(CClassRegistry::Value(key + "\\VersionIndependentProgID"), "Tessaplot.GradingPlot");
    EXPECT_EQ(CClassRegistry::Value(key + "\\MiscStatus\\1"), "131473");
    EXPECT_EQ(CClassRegistry::Value(key + "\\TypeLib"), "{D4A0DCE4-3F20-47C7-BEEB-652FF0BF0379}");
    EXPECT_EQ(CClassRegistry::Value("Tessaplot.GradingPlot\\CurVer"), "Tessaplot.GradingPlot.1");
    for (const char* progId : {"Tessaplot.GradingPlot.1", "Tessaplot.GradingPlot"}) {
        CLSID clsid;
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        EXPECT_EQ(clsid, CLSID_GradingPlot);
    }
}

TEST(ControlRegistrationTest, UnregisteringRemovesEveryEntry)
{
    const QByteArray shared = qgetenv("KIV_COM_REGISTRY");
    QTemporaryDir dir;
    qputenv("KIV_COM_REGISTRY", dir.filePath("classes.ini").toUtf8());
    HRESULT hr;
    const CInprocServer* server = CInprocServer::Load(LibraryPath(), &hr);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->RegisterServer(), S_OK);
    const QString key = "CLSID\\" + CLSID_GradingPlot.ToString();
    EXPECT_FALSE(CClassRegistry::Value(key + "\\InprocServer32").isEmpty());
    EXPECT_EQ(server->UnregisterServer(), S_OK);
    EXPECT_TRUE(CClassRegistry::Value(key).isNull());
    EXPECT_TRUE(CClassRegistry::Value(key + "\\InprocServer32").isNull());
    EXPECT_TRUE(CClassRegistry::Value("Tessaplot.GradingPlot.1\\CLSID").isNull());
    EXPECT_TRUE(CClassRegistry::Value("Tessaplot.GradingPlot\\CurVer").isNull());
    qputenv("KIV_COM_REGISTRY", shared);
}

TEST(ControlRegistrationTest, LibraryStaysInUseWhileObjectsLive)
{
    HRESULT hr;
    const CInprocServer* server = CInprocServer::Load(LibraryPath(), &hr);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->CanUnloadNow(), S_OK);
    {
        CDispatchDriver plot = CreateDispatch();
        EXPECT_EQ(server->CanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(server->CanUnloadNow(), S_OK);
    void* object = nullptr;
    EXPECT_EQ(server->GetClassObject(IID_IUnknown, IID_IClassFactory, &object),
              CLASS_E_CLASSNOTAVAILABLE);
}

TEST(ControlInterfaceTest, NewControlHasItsDefaults)
{
    auto plot = CreatePlot();
    EXPECT_EQ(plot->GetNumGraphs(), 0);
    EXPECT_EQ(plot->GetXTitle(), "Sieve");
    EXPECT_EQ(plot->GetYTitle(), "% Passing");
    EXPECT_EQ(plot->GetSemiLog(), 1);
    EXPECT_EQ(plot->GetGraphPaper(), 0);
    EXPECT_EQ(plot->GetCrossHairs(), 0);
    EXPECT_EQ(plot->GetLargestSieveFirst(), 0);
    EXPECT_EQ(plot->ControlWidget()->objectName(), "GradingPlot");
    EXPECT_EQ(plot->ControlWidget()->size(), QSize(600, 400));
}

TEST(ControlInterfaceTest, OptionsStoreWhatTheHostPasses)
{
    auto plot = CreatePlot();
    EXPECT_EQ(plot->SetSemiLog(7), S_OK);
    EXPECT_EQ(plot->GetSemiLog(), 7);
    EXPECT_EQ(plot->SetGraphPaper(-2), S_OK);
    EXPECT_EQ(plot->GetGraphPaper(), -2);
    EXPECT_EQ(plot->SetCrossHairs(1), S_OK);
    EXPECT_EQ(plot->GetCrossHairs(), 1);
    EXPECT_EQ(plot->SetLargestSieveFirst(3), S_OK);
    EXPECT_EQ(plot->GetLargestSieveFirst(), 3);
    EXPECT_EQ(plot->SetXTitle("Size"), S_OK);
    EXPECT_EQ(plot->GetXTitle(), "Size");
    EXPECT_EQ(plot->SetYTitle(""), S_OK);
    EXPECT_EQ(plot->GetYTitle(), "");
    EXPECT_EQ(plot->SetNumGraphs(4), S_OK);
    EXPECT_EQ(plot->GetNumGraphs(), 4);
    EXPECT_EQ(plot->SetNumGraphs(-1), S_OK);
    EXPECT_EQ(plot->GetNumGraphs(), 4) << "a negative count changes nothing";
    EXPECT_EQ(plot->SetNumGraphs(1), S_OK);
    EXPECT_EQ(plot->GetNumGraphs(), 1);
}

TEST(ControlInterfaceTest, SemiLogSevenStillDrawsALogAxis)
{
    auto plot = CreatePlot();
    for (double size : {0.1, 1.0, 10.0})
        plot->SetTickPoint(size, "");
    plot->SetSemiLog(7);
    QImage image = Print(*plot, QSize(600, 400));
    PlotRect r = FindPlotRect(image);
    const int y = (r.top + r.bottom) / 2 + 1;
    auto tickXs = [&](const QImage& img) {
        std::vector<int> xs;
        for (int x = r.left; x <= r.right; ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0)
                xs.push_back(x);
        return xs;
    };
    auto log = tickXs(image);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NEAR(log[1] - log[0], log[2] - log[1], 1);
    plot->SetSemiLog(0);
    auto linear = tickXs(Print(*plot, QSize(600, 400)));
    ASSERT_EQ(linear.size(), 3u);
    EXPECT_GT(linear[2] - linear[1], 5 * (linear[1] - linear[0]));
}

TEST(ControlInterfaceTest, OutOfRangeGraphIndexesAreIgnored)
{
    auto plot = CreatePlot();
    plot->SetNumGraphs(3);
    for (int16_t g = 0; g < 3; ++g) {
        plot->SetPlotPoint(g, 0.1, 0.2 + 0.2 * g);
        plot->SetPlotPoint(g, 10, 0.3 + 0.2 * g);
    }
    const QImage before = Print(*plot, QSize(400, 300));
    EXPECT_EQ(plot->SetPlotPoint(5, 1.0, 0.9), S_OK);
    EXPECT_EQ(plot->SetPlotPoint(3, 1.0, 0.9), S_OK);
    EXPECT_EQ(plot->SetPlotPoint(-1, 1.0, 0.9), S_OK);
    EXPECT_EQ(plot->SetPlotColour(3, 0x00FF00), S_OK);
    EXPECT_EQ(plot->SetPlotColour(-1, 0x00FF00), S_OK);
    EXPECT_EQ(plot->SetPlotStyle(7, 1), S_OK);
    EXPECT_EQ(plot->SetPlotWidth(-2, 5), S_OK);
    EXPECT_EQ(plot->FlashOn(9), S_OK) << "an index of no graph flashes nothing";
    EXPECT_EQ(plot->GetNumGraphs(), 3);
    EXPECT_EQ(Print(*plot, QSize(400, 300)), before);
}

TEST(ControlInterfaceTest, InvokeChecksItsCalls)
{
    const CDispatchDriver plot = CreateDispatch();
    // A host may pass long where the interface says unsigned long or int.
    EXPECT_EQ(plot.PutProperty(D::NumGraphs, CComVariant(int32_t(2))), S_OK);
    EXPECT_EQ(plot.InvokeMethod(D::SetPlotColour, {CComVariant(int16_t(0)),
                                                   CComVariant(int32_t(0xFF))}),
              S_OK);
    EXPECT_EQ(plot.InvokeMethod(D::SetPlotStyle, {CComVariant(int32_t(0)),
                                                  CComVariant(int32_t(2))}),
              S_OK);
    EXPECT_EQ(plot.InvokeMethod(D::SetPlotColour, {CComVariant(int16_t(0)),
                                                   CComVariant(int32_t(-1))}),
              DISP_E_OVERFLOW);
    EXPECT_EQ(plot.InvokeMethod(D::SetTickPoint, {CComVariant(1.0), CComVariant(int32_t(5))}),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(plot.InvokeMethod(D::SetPlotPoint, {CComVariant(int16_t(0)), CComVariant(1.0)}),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(plot.InvokeMethod(99, {}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(plot.PutProperty(D::ClearAllPoints, CComVariant(int32_t(1))),
              DISP_E_MEMBERNOTFOUND);
    CComVariant v;
    EXPECT_EQ(plot.GetProperty(D::NumGraphs, VT_I2, &v), S_OK);
    EXPECT_EQ(v.vt, VT_I2);
    EXPECT_EQ(v.iVal, 2);
    // A method called as a method answers nothing.
    CComVariant result(int32_t(5));
    EXPECT_EQ(plot.InvokeMethod(D::FlashOff, {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY);
}

TEST(ControlInterfaceTest, KeyboardContextMenuArrivesAtMinusOne)
{
    auto plot = CreatePlot();
    QSignalSpy spy(plot.get(), &CGradingPlot::ContextMenu);
    QWidget* widget = plot->ControlWidget();
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(5, 5),
                               widget->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(widget, &keyboard);
    EXPECT_TRUE(keyboard.isAccepted());
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(20, 30), QPoint(120, 230));
    QCoreApplication::sendEvent(widget, &mouse);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), -1);
    EXPECT_EQ(spy[0][1].toInt(), -1);
    EXPECT_EQ(spy[1][0].toInt(), 120);
    EXPECT_EQ(spy[1][1].toInt(), 230);
}

TEST(ControlInterfaceTest, MouseOverGraphFiresInsideThePlotOnly)
{
    auto plot = CreatePlot();
    plot->SetTickPoint(0.1, "");
    plot->SetTickPoint(10, "");
    const PlotRect r = FindPlotRect(RenderScreen(*plot));
    QSignalSpy spy(plot.get(), &CGradingPlot::MouseOverGraph);
    QWidget* widget = plot->ControlWidget();
    SendMouseMove(widget, r.right, r.bottom);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_NEAR(spy[0][0].toDouble(), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(spy[0][1].toDouble(), 0.0);
    SendMouseMove(widget, r.right + 1, r.bottom);
    SendMouseMove(widget, r.right, r.bottom + 1);
    SendMouseMove(widget, r.left - 1, r.top);
    EXPECT_EQ(spy.count(), 1);
    SendMouseMove(widget, r.left, r.top);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_NEAR(spy[1][0].toDouble(), 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(spy[1][1].toDouble(), 1.0);

    // Mirrored, the plot's left edge is the largest size once it is drawn.
    plot->SetLargestSieveFirst(1);
    RenderScreen(*plot);
    SendMouseMove(widget, r.left, r.bottom);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_NEAR(spy[2][0].toDouble(), 10.0, 1e-9);
}

TEST(ControlInterfaceTest, MousePositionIsNotTakenFromAnOffScreenDrawing)
{
    auto plot = CreatePlot(QSize(300, 200));
    plot->SetTickPoint(0.1, "");
    plot->SetTickPoint(10, "");
    const PlotRect r = FindPlotRect(RenderScreen(*plot));
    Print(*plot, QSize(3000, 2000));
    QSignalSpy spy(plot.get(), &CGradingPlot::MouseOverGraph);
    SendMouseMove(plot->ControlWidget(), r.right, r.bottom);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_NEAR(spy[0][0].toDouble(), 10.0, 1e-9);
}

TEST(ControlInterfaceTest, PersistenceWritesOnlyTheExtent)
{
    CComPtr<IPersistStreamInit> persist;
    ASSERT_EQ(CoCreateInstance(CLSID_GradingPlot, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IPersistStreamInit, persist.put_void()),
              S_OK);
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(persist.QueryInterface(IID_IDispatch, dispatch), S_OK);
    const CDispatchDriver changed(dispatch.get());
    changed.PutProperty(D::SemiLog, CComVariant(int32_t(0)));
    changed.PutProperty(D::GraphPaper, CComVariant(int32_t(1)));
    changed.PutProperty(D::XTitle, CComVariant(QStringLiteral("Size")));
    changed.PutProperty(D::NumGraphs, CComVariant(int16_t(2)));

    CLSID clsid;
    EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_GradingPlot);
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    ASSERT_EQ(persist->Save(&saved), S_OK);
    // A format version, then "_cx" and "_cy": 5080 HIMETRIC each.
    EXPECT_EQ(saved.data(), QByteArray::fromHex("01000000d8130000d8130000"));

    // The template's extent loads; nothing else comes with it.
    CComPtr<IPersistStreamInit> loaded;
    ASSERT_EQ(CoCreateInstance(CLSID_GradingPlot, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IPersistStreamInit, loaded.put_void()),
              S_OK);
    QBuffer stream;
    stream.setData(QByteArray::fromHex("010000008d01000009010000"));
    stream.open(QIODevice::ReadOnly);
    ASSERT_EQ(loaded->Load(&stream), S_OK);
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    loaded->Save(&again);
    EXPECT_EQ(again.data(), QByteArray::fromHex("010000008d01000009010000"));
    CComPtr<IDispatch> loadedDispatch;
    ASSERT_EQ(loaded.QueryInterface(IID_IDispatch, loadedDispatch), S_OK);
    const CDispatchDriver fresh(loadedDispatch.get());
    EXPECT_EQ(GetLong(fresh, D::SemiLog), 1);
    EXPECT_EQ(GetLong(fresh, D::GraphPaper), 0);
    EXPECT_EQ(GetLong(fresh, D::NumGraphs), 0);

    QBuffer shortStream;
    shortStream.setData(QByteArray::fromHex("01000000d813"));
    shortStream.open(QIODevice::ReadOnly);
    EXPECT_EQ(loaded->Load(&shortStream), STG_E_READFAULT);
    EXPECT_EQ(loaded->InitNew(), S_OK);
    QBuffer reset;
    reset.open(QIODevice::WriteOnly);
    loaded->Save(&reset);
    EXPECT_EQ(reset.data(), saved.data());
}

TEST(ControlInterfaceTest, OffersOnlyItsEventConnectionPoint)
{
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(CoCreateInstance(CLSID_GradingPlot, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IConnectionPointContainer, container.put_void()),
              S_OK);
    CComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, point.put()), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(container->FindConnectionPoint(DIID__IGradingPlotEvents, point.put()), S_OK);
    IID iid;
    EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, DIID__IGradingPlotEvents);
}

TEST(ControlInterfaceTest, ClosingTheHostFreesTheControlAndItsWidget)
{
    HRESULT hr;
    const CInprocServer* server = CInprocServer::Load(LibraryPath(), &hr);
    ASSERT_NE(server, nullptr);
    auto plot = CreatePlot();
    QPointer<QWidget> widget = plot->ControlWidget();
    EXPECT_EQ(server->CanUnloadNow(), S_FALSE);
    plot.reset();
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(server->CanUnloadNow(), S_OK);
}

} // namespace
