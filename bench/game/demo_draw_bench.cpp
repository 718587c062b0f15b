// Frame cost of drawing the demo scene with the headless software renderer,
// at scale 1 and 2 in one run, so the two can be compared as a ratio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextEngine.h"
#include "scenes/demoScene.h"

namespace {

void BM_DrawDemoScene(benchmark::State& state) {
    const auto documents = std::filesystem::temp_directory_path() / "vellomire-bench";
    platform::Runtime runtime(
        {.documentsDirectory = documents, .resourceDirectory = VELLOMIRE_SOURCE_DIR});
    runtime.log().setSink({});
    platform::FontLibrary fonts(runtime.log());
    auto text = std::make_shared<platform::TextEngine>(fonts);
    runtime.setTextMeasurer(text);
    auto backend =
        platform::HeadlessBackend::create(runtime, {.scale = static_cast<double>(state.range(0)),
                                                    .resourceDirectory = VELLOMIRE_SOURCE_DIR,
                                                    .text = text.get()});
    runtime.scenes().registerScene("demo", [&runtime] { return game::createDemoScene(runtime); });
    runtime.scenes().gotoScene("demo");
    runtime.runTicks(2);
    backend->drawFrame(runtime);  // text textures are made once, then reused
    for (auto _ : state) {
        runtime.tick();
        backend->drawFrame(runtime);
    }
    state.counters["triangles"] = static_cast<double>(backend->renderer().lastTriangleCount());
}
BENCHMARK(BM_DrawDemoScene)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
