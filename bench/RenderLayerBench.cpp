// The same sprite list drawn through our render layer and straight through SDL, into the same
// 1280 x 720 picture with the same renderer, each frame drawn to the end (as a window's present
// waits for it). The ratio is the layer's overhead.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SdlImage.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace rotavo::platform;

const char* const SPRITES[] = {"Samples/Crate", "Samples/Cloud", "Samples/Helicopter",
                               "Samples/Raft", "Samples/TailRotor"};
constexpr int SPRITE_COUNT = 400;
// That size is half the height of the view, so 10 units fill 720 pixels, 72 pixels to a unit.
constexpr float PIXELS_PER_UNIT = 720.f / 10.f;  // the camera's orthographic size is 5

// One sprite in world units with y upwards, read by both sides so that they draw the same list.
// The sprite field is an index into SPRITES.
struct Placement {
    int sprite;
    float x, y, degrees, scale;
    bool mirrored;
    int order;
};

// 400 sprites, turned, scaled and some mirrored, over the whole picture.
std::vector<Placement> Layout() {
    std::vector<Placement> layout;
    // A grid of 25 columns and 16 rows. For i = 26, column 1 and row 1 give x = -7.79 and y =
    // -3.9, with picture 1, 242 degrees, scale 0.5, not mirrored, order 5.
    for (int i = 0; i < SPRITE_COUNT; ++i)
        layout.push_back({i % 5, -8.5f + 17.f * static_cast<float>(i % 25) / 24.f,
                          -4.5f + 9.f * static_cast<float>(i / 25) / 15.f,
                          static_cast<float>(i * 37 % 360), 0.3f + 0.1f * static_cast<float>(i % 4),
                          i % 3 == 0, i % 7});
    return layout;
}

// The same pictures as plain SDL textures, one per sprite at its largest drawn size, drawn
// with SDL_RenderCopyEx in sorting order.
class RawSdlList {
public:
    RawSdlList(SDL_Renderer* renderer, const std::vector<Placement>& layout)
        : renderer_(renderer), layout_(layout) {
        for (const char* name : SPRITES) {
            std::optional<std::string> bytes = FileSystem::ReadAll(
                ContentFolder::Resolve(std::string("sprites/") + name + ".svg"));
            // Each picture is loaded twice, first for its natural size and then at the height it
            // is drawn at.
            SurfacePtr natural = bytes ? LoadSurface(*bytes, 0, nullptr) : nullptr;
            // The largest scale in the layout is 0.6, and 100 natural pixels make one unit. A
            // picture 200 pixels high becomes 200 * 0.6 / 100 * 72 = 86 pixels after truncation.
            int height =
                natural ? static_cast<int>(natural->h * 0.6f / 100.f * PIXELS_PER_UNIT) : 1;
            SurfacePtr surface =
                bytes ? LoadSurface(*bytes, std::max(height, 1), nullptr) : nullptr;
            SDL_Texture* texture =
                surface ? SDL_CreateTextureFromSurface(renderer, surface.get()) : nullptr;
            if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            // A picture that failed still takes its place as null, because Draw looks up textures
            // and sizes by the index in SPRITES.
            textures_.push_back(texture);
            sizes_.push_back(natural ? SDL_FPoint{natural->w / 100.f, natural->h / 100.f}
                                     : SDL_FPoint{0.f, 0.f});
        }
        order_.resize(layout.size());
        std::iota(order_.begin(), order_.end(), 0);
        // Sorts indices and leaves the layout as it is. Being stable, it keeps sprites of equal
        // order in layout order: 0 and 7 both have order 0, and 0 is drawn first.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](size_t a, size_t b) { return layout[a].order < layout[b].order; });
    }
    ~RawSdlList() {
        for (SDL_Texture* texture : textures_)
            if (texture) SDL_DestroyTexture(texture);
    }

    // Into the current target: the window's picture, as our layer draws.
    void Draw() {
        SDL_SetRenderDrawColor(renderer_, 40, 60, 90, 255);
        SDL_RenderClear(renderer_);
        for (size_t index : order_) {
            const Placement& p = layout_[index];
            float w = sizes_[static_cast<size_t>(p.sprite)].x * p.scale * PIXELS_PER_UNIT;
            float h = sizes_[static_cast<size_t>(p.sprite)].y * p.scale * PIXELS_PER_UNIT;
            // World origin is the middle of the picture, and y is negated as SDL counts it
            // downwards. A sprite at (1, 2) has its centre at pixel (712, 216); half the size is
            // taken off because the rectangle starts at its top left corner.
            SDL_FRect rect{640.f + p.x * PIXELS_PER_UNIT - w / 2.f,
                           360.f - p.y * PIXELS_PER_UNIT - h / 2.f, w, h};
            // SDL turns clockwise for positive angles, the opposite of the world's direction,
            // hence the minus. The null centre means the turn is about the middle of the
            // rectangle.
            SDL_RenderCopyExF(renderer_, textures_[static_cast<size_t>(p.sprite)], nullptr, &rect,
                              -p.degrees, nullptr,
                              p.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }

private:
    SDL_Renderer* renderer_;
    // Held by reference, so the caller's layout must outlive this object and stay unchanged, since
    // order_ holds indices into it.
    const std::vector<Placement>& layout_;
    std::vector<SDL_Texture*> textures_;
    std::vector<SDL_FPoint> sizes_;
    std::vector<size_t> order_;
};

EngineOptions Headless() {
    EngineOptions options;
    options.headless = true;
    return options;
}

// Each iteration draws one frame through the engine and then the same list through SDL, back to
// back, so a slow spell of the machine tends to hit both. Only the engine's part is reported as
// the iteration's time; the counters carry both sums.
void BM_SpriteListOurLayerAgainstRawSdl(benchmark::State& state) {
    // The pictures are made afresh, in a cache folder of the benchmark's own.
    std::string cache = (std::filesystem::temp_directory_path() / "rotavo-bench-XXXXXX").string();
    if (!::mkdtemp(cache.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    // Removed last, once the engine and its rasterizer's writes are done.
    struct RemoveAtEnd {
        std::string folder;
        ~RemoveAtEnd() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } removeCache{cache};
    Logger::SetMinimumLevel(LogLevel::Warning);
    ContentFolder::SetPath(ROTAVO_SOURCE_CONTENT_DIR);
    // Locals are destroyed in reverse order: raw first, while the renderer its textures belong to
    // still exists, then the engine, and removeCache after both.
    Engine engine(Headless());
    RenderOptions options;
    options.headless = true;
    engine.AddModule(std::make_unique<RenderModule>(options));
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    cameraObject.AddComponent<Camera>().orthographicSize = 5.f;
    std::vector<Placement> layout = Layout();
    for (const Placement& p : layout) {
        GameObject& object = GameObject::Create("Sprite");
        object.transform().SetPosition({p.x, p.y, 0.f});
        object.transform().SetRotation(p.degrees);
        // Mirroring is a negative x scale here and SDL_FLIP_HORIZONTAL on the raw side.
        object.transform().SetLocalScale({p.mirrored ? -p.scale : p.scale, p.scale, 1.f});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(SPRITES[p.sprite]);
        renderer.sortingOrder = p.order;
    }
    engine.StepFrames(30);  // every picture made and uploaded

    RenderDevice& device = *RenderDevice::Current();
    RawSdlList raw(device.Renderer(), layout);
    auto finish = [&] {
        // A one-pixel read waits until everything queued is drawn.
        Uint32 pixel;
        // One RGBA32 pixel is 4 bytes, which fills the Uint32 exactly and is also the row pitch
        // passed to the read.
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(device.Renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    };
    using Clock = std::chrono::steady_clock;
    double ours = 0.0, direct = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        // A whole engine frame, so our side's time includes the update of the scene as well as the
        // drawing.
        engine.StepFrames(1);
        // The read in finish and the raw drawing both use whatever target is current, so it is set
        // before either.
        device.SetTarget(nullptr);
        // Without this wait, drawing still queued by our side would be finished, and charged, in
        // the raw side's time.
        finish();
        auto middle = Clock::now();
        raw.Draw();
        finish();
        auto end = Clock::now();
        ours += std::chrono::duration<double>(middle - start).count();
        direct += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["oursMs"] = ours / frames * 1e3;
    state.counters["rawSdlMs"] = direct / frames * 1e3;
    // With 6 ms for ours and 4 ms for SDL the ratio is 1.5. The test keeps a zero sum out of the
    // division.
    state.counters["ratio"] = direct > 0.0 ? ours / direct : 0.0;
    state.SetLabel(device.RendererName());
}
// The minimum of 3 seconds is measured in manual time, which holds our side only, so the benchmark
// runs longer than that on the clock.
BENCHMARK(BM_SpriteListOurLayerAgainstRawSdl)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
