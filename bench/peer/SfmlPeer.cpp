// The drawing peer: a small SFML 2.5 program that draws a list of quads (the frame our renderer
// drew, captured by PeerDrawBench) into an 800 x 480 render texture, the quads of each run of one
// texture in one vertex array, as SFML programs draw, and reports the time per frame finished
// (one pixel read back, as our benchmarks do). It knows nothing of the game or its engine.
// Under callgrind (PeerDrawBench counts the instructions of both sides) only the timed frames are
// counted, and kept under the name "peer frames".
//
// Usage: skarnox_sfml_peer LIST FRAMES OUT   (LIST: lines "T file", "N" for no texture, then
// "Q x y u v ... r g b a" with four corners; OUT gets "ms_per_frame X")
#include <valgrind/callgrind.h>
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Batch {
    const sf::Texture* texture = nullptr;
    sf::VertexArray vertices{sf::Triangles};
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LIST FRAMES OUT\n", argv[0]);
        return 2;
    }
    std::ifstream list(argv[1]);
    const int frames = std::atoi(argv[2]);
    if (!list || frames <= 0) {
        std::fprintf(stderr, "skarnox_sfml_peer: cannot read %s\n", argv[1]);
        return 2;
    }
    std::map<std::string, std::unique_ptr<sf::Texture>> textures;
    std::vector<Batch> batches;
    const sf::Texture* current = nullptr;
    bool started = false;
    for (std::string line; std::getline(list, line);) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "T" || kind == "N") {
            current = nullptr;
            if (kind == "T") {
                std::string file;
                std::getline(in >> std::ws, file);
                auto& texture = textures[file];
                if (!texture) {
                    texture = std::make_unique<sf::Texture>();
                    if (!texture->loadFromFile(file)) return 2;
                    texture->setSmooth(true);
                }
                current = texture.get();
            }
            started = false;
        } else if (kind == "Q") {
            if (!started) {
                batches.push_back({current, sf::VertexArray(sf::Triangles)});
                started = true;
            }
            float x[4], y[4], u[4], v[4];
            int r, g, b, a;
            for (int i = 0; i < 4; ++i) in >> x[i] >> y[i] >> u[i] >> v[i];
            in >> r >> g >> b >> a;
            const sf::Vector2f size = current ? sf::Vector2f(current->getSize()) : sf::Vector2f(0, 0);
            const sf::Color colour(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(g), static_cast<sf::Uint8>(b),
                                   static_cast<sf::Uint8>(a));
            for (int k : {0, 1, 2, 0, 2, 3})
                batches.back().vertices.append(sf::Vertex({x[k], y[k]}, colour, {u[k] * size.x, v[k] * size.y}));
        }
    }

    sf::RenderTexture target;
    if (!target.create(800, 480)) return 1;
    auto frame = [&] {
        target.clear(sf::Color::Black);
        for (const Batch& batch : batches) target.draw(batch.vertices, sf::RenderStates(batch.texture));
        target.display();
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    };
    for (int i = 0; i < 20; ++i) frame();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    CALLGRIND_DUMP_STATS_AT("peer frames");
    CALLGRIND_STOP_INSTRUMENTATION;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    std::ofstream out(argv[3]);
    out << "ms_per_frame " << ms << "\n";
    return out ? 0 : 2;
}
