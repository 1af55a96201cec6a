#include "platform/render/SpriteRasterizer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/render/SdlImage.h"
#include "platform/render/SpriteCache.h"

namespace rotavo::platform {

namespace {

// Opaque when every pixel is, but for the last column and row, which hold only the part of a
// pixel that the picture's edge reaches when its size is not whole at this scale: they are made
// opaque too, as the rest of a full picture.
bool MakeOpaqueIfFull(Image& rgba) {
    int w = rgba.Width(), h = rgba.Height();
    std::uint8_t* pixels = rgba.Pixels().data();
    auto alpha = [&](int x, int y) -> std::uint8_t& {
        return pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                          4 +
                      3];
    };
    for (int y = 0; y < std::max(h - 1, 1); ++y)
        for (int x = 0; x < std::max(w - 1, 1); ++x)
            if (alpha(x, y) != 255) return false;
    // A sliver of an edge with next to nothing in it is a transparent edge, not a full one.
    constexpr std::uint8_t SOME = 16;
    for (int y = 0; y < h; ++y)
        if (alpha(w - 1, y) < SOME) return false;
    for (int x = 0; x < w; ++x)
        if (alpha(x, h - 1) < SOME) return false;
    for (int y = 0; y < h; ++y) alpha(w - 1, y) = 255;
    for (int x = 0; x < w; ++x) alpha(x, h - 1) = 255;
    return true;
}

void MakeSilhouette(Image& rgba) {
    std::uint8_t* p = rgba.Pixels().data();
    for (size_t i = 0; i < rgba.Pixels().size(); i += 4) p[i] = p[i + 1] = p[i + 2] = 255;
}

}  // namespace

SpriteRasterizer::SpriteRasterizer(unsigned workers) {
    if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

SpriteRasterizer::~SpriteRasterizer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void SpriteRasterizer::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        ++unfinished_;
    }
    wake_.notify_one();
}

std::vector<SpriteRasterizer::Result> SpriteRasterizer::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

std::vector<SpriteRasterizer::Result> SpriteRasterizer::TakeSome() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return unfinished_ == 0 || !finished_.empty(); });
    return std::exchange(finished_, {});
}

SpriteRasterizer::Result SpriteRasterizer::Make(const Job& job, Image* toKeep) {
    Result result;
    result.ticket = job.ticket;
    std::optional<Image> kept;
    if (job.vector) kept = SpriteCache::Load(job.bytes, job.height);
    if (kept) {
        result.rgba = std::move(*kept);
    } else {
        SurfacePtr surface = LoadSurface(job.bytes, job.vector ? job.height : 0, &result.error);
        if (!surface) return result;
        result.rgba = ImageFromRgbaSurface(surface.get());
        // Worth keeping only what is slow to make again.
        if (job.vector && toKeep) *toKeep = result.rgba;
    }
    result.opaque = MakeOpaqueIfFull(result.rgba);
    if (job.silhouette) MakeSilhouette(result.rgba);
    result.bands = FindPictureBands(result.rgba);
    return result;
}

void SpriteRasterizer::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || cacheToTrim_; });
        if (stopping_) return;
        if (queue_.empty()) {
            // Once a run, while nothing waits for a picture.
            cacheToTrim_ = false;
            lock.unlock();
            SpriteCache::Trim();
            lock.lock();
            continue;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        Image toKeep;
        Result result = Make(job, &toKeep);
        lock.lock();
        finished_.push_back(std::move(result));
        --unfinished_;
        lock.unlock();
        done_.notify_all();
        // The frame waiting for the picture need not wait for its cache write; a failed write
        // costs the next start a rasterization, nothing more.
        if (!toKeep.Empty()) SpriteCache::Store(job.bytes, toKeep);
        lock.lock();
    }
}

}  // namespace rotavo::platform
