/*
 * Draws a RenderFrame with OpenGL, into the window or into an image that can be read back. Draw
 * works out the part of the target to repaint, streams the instance matrices, draws the cameras
 * under the UI (at a smaller scale if asked), then the overlay's batches with the remaining
 * cameras between them. DrawPass and DrawParticles share the damage and clip rectangles, through
 * which Scissor limits them. GPU copies of meshes and textures are made when first drawn, renewed
 * when their version changes and deleted by sweeps once their owner is gone. Initialise has to
 * succeed before anything else is called.
 */
#include "render/gl/GlBackend.h"

#include "core/Log.h"
#include "render/Bitmap.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/PixelRect.h"
#include "render/RenderFrame.h"
#include "render/Texture.h"
#include "render/gl/BackBufferAge.h"
#include "render/gl/FramebufferImage.h"
#include "render/gl/GlApi.h"
#include "render/gl/GlShaders.h"
#include "render/gl/OffscreenContext.h"
#include "render/gl/UnderlayCopy.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// Frames between sweeps of the GPU copies of meshes and textures that nothing uses any more.
constexpr uint64_t k_SweepInterval = 300;

// Returns 0 with the driver's log in `error` on failure. The driver reads the prelude and the
// source as one text, so line numbers in that log count the prelude's lines too.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* parts[] = {glsl::k_Prelude, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader compilation failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return 0;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are only marked for deletion here: they stay alive while attached and go with
    // the program, so deleting the program later is enough.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader linking failed: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The layout is described to OpenGL by the attribute pointers set in Initialise; a change of
// fields has to be matched there and in the particle shader's inputs.
struct ParticleVertex {
    glm::vec3 position;
    glm::vec4 color;
};

// Grows a streamed buffer to hold `bytes` and fills it (the old contents are dropped).
void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    // The buffer stays bound to `target` afterwards. For an index buffer that binding belongs to
    // the bound vertex array, so the caller binds the right array first.
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // At least doubling keeps a slowly growing stream from needing more room each frame: at a
        // capacity of 1000 bytes, a need of 1200 gives 2000, and a need of 5000 gives 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Asking for the same size again gives the buffer fresh storage, so the driver need not
        // wait for earlier draws that still read the old one.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// One renderer serves both kinds of backend: a null `m_Offscreen` means the window, whose context
// is expected to be current already, and otherwise that context is made current before OpenGL is
// used.
class GlRenderer final : public RenderBackend {
public:
    GlRenderer(std::function<void()> present, OffscreenContext* offscreen)
        : m_Present(std::move(present)), m_Offscreen(offscreen) {}
    ~GlRenderer() override;

    bool Initialise(std::string& error);

    const char* Name() const override { return m_Offscreen ? "opengl-offscreen" : "opengl"; }
    bool HasWindow() const override { return !m_Offscreen; }
    bool CanCapture() const override { return true; }
    void Draw(const RenderFrame& frame, RenderTarget target) override;
    bool ReadPixels(Bitmap& out) override;
    // The swap is counted only when a frame was really shown, since the back buffer's age is
    // reckoned from these counts.
    void Present() override {
        if (!m_Present) return;
        m_Present();
        m_Age.Swapped();
    }
    // An offscreen renderer has no back buffer to reuse, so it answers 0, which stands for drawing
    // the frame whole.
    int BackBufferAge() override { return m_Offscreen ? 0 : m_Age.Age(); }
    void WaitUntilDrawn() override;

private:
    // The GPU copy of one mesh. `version` is the mesh's version at the last upload, and the weak
    // `owner` lets a sweep notice that the mesh is gone without keeping it alive.
    struct MeshBuffers {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        uint32_t version = 0;
        std::weak_ptr<const Mesh> owner;
    };
    struct TextureObject {
        GLuint id = 0;
        uint32_t version = 0;
        std::weak_ptr<const Texture> owner;
    };
    // WorldProgram fills these by position from a braced list, so the order here and there must
    // stay the same.
    struct WorldUniforms {
        GLint worldToCamera, projection, curve, color, lit, lightDirection, lightColor, ambient, fog, fogColor, fogRange, blink;
    };
    // Filled by position as well, in ParticleProgram.
    struct ParticleUniforms {
        GLint worldToCamera, projection, curve, fog, fogColor, fogRange;
    };

    void MakeCurrent() {
        if (m_Offscreen) m_Offscreen->MakeCurrent();
    }
    MeshBuffers& Buffers(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    // Copies what the UI drew under a camera over it into `viewport`, when all of that was drawn
    // this frame; forgets the copy when only some was.
    void KeepUnderlay(GLuint framebuffer, const glm::ivec4& viewport);
    // Cuts what is drawn next to `rect` and the damage; false when nothing of it is left.
    bool Scissor(const glm::ivec4& rect);
    // The cameras under the UI, straight into the target.
    void DrawScene(const RenderFrame& frame);
    // The same into an image of the scene's scale, then stretched over `framebuffer` of `width` x
    // `height`; false (nothing drawn) when there is no camera under the UI or no such image.
    bool DrawSceneSmaller(const RenderFrame& frame, GLuint framebuffer, int width, int height);
    // False when nothing of the pass is drawn again.
    bool DrawPass(const RenderFrame& frame, const CameraPass& pass);
    // Relies on the viewport and scissor that DrawPass left for the same pass, so it is called
    // right after it and only when it returned true.
    void DrawParticles(const RenderFrame& frame, const CameraPass& pass);
    // Links `program` the first time it is asked for; false (logged once) when it can't be.
    bool LinkLater(GLuint& program, const char* vertex, const char* fragment, bool& failed);
    bool WorldProgram();
    bool ParticleProgram();
    // The overlay's batches [first, end).
    void DrawOverlay(const RenderFrame& frame, size_t first, size_t end);
    void Sweep();
    void SweepTextures();

    std::function<void()> m_Present;
    // Not owned: the context must outlive this renderer, whose destructor still uses it.
    OffscreenContext* m_Offscreen;
    // The type is qualified because the member function BackBufferAge hides its name inside this
    // class.
    platform::BackBufferAge m_Age;
    GLuint m_WorldProgram = 0;     // linked on first use, as is the particles'
    GLuint m_ParticleProgram = 0;
    bool m_WorldFailed = false;
    bool m_ParticleFailed = false;
    GLuint m_OverlayProgram = 0;
    // The pointers lead into the frame's passes, so they hold only during the Draw that filled
    // them; the vector is kept for its memory.
    std::vector<const CameraPass*> m_OverUi;  // scratch: the passes drawn between the overlay's layers
    glm::ivec4 m_Damage{0};                   // the part of the target this frame draws
    glm::ivec4 m_SceneClip{0};                // where the cameras under the UI are seen
    UnderlayCopy m_Underlay;                  // the UI under the lowest camera over it
    WorldUniforms m_World{};
    ParticleUniforms m_Particle{};
    GLint m_OverlayScreen = -1;
    GLuint m_OverlayPlainProgram = 0;  // quads of one colour (no texture)
    GLint m_OverlayPlainScreen = -1;
    GLint m_OverlayTexture = -1;

    // Holds the matrices of the whole frame. The mesh vertex arrays read from it, each batch at
    // its own offset.
    GLuint m_InstanceBuffer = 0;
    size_t m_InstanceCapacity = 0;
    GLuint m_ParticleVao = 0;
    GLuint m_ParticleBuffer = 0;
    size_t m_ParticleCapacity = 0;
    std::vector<ParticleVertex> m_ParticleVertices;
    GLuint m_OverlayVao = 0;
    GLuint m_OverlayVertices = 0;
    GLuint m_OverlayIndices = 0;
    size_t m_OverlayVertexCapacity = 0;
    size_t m_OverlayIndexCapacity = 0;
    GLuint m_WhiteTexture = 0;

    FramebufferImage m_Capture;  // what is drawn offscreen, to be read back
    FramebufferImage m_Scene;    // the cameras under the UI drawn smaller than the screen
    bool m_HasCapture = false;
    std::vector<uint8_t> m_ReadBack;  // rows as the graphics card gives them

    // Keyed by the mesh's or texture's Id(), so an entry can be found again without holding on to
    // the object itself.
    std::unordered_map<uint32_t, MeshBuffers> m_Meshes;
    std::unordered_map<uint32_t, TextureObject> m_Textures;
    uint64_t m_FrameCount = 0;
};

bool GlRenderer::Initialise(std::string& error) {
    MakeCurrent();
    // The UI's programs now: the first frame (a splash) draws with them. The world's wait for the first
    // frame that draws a mesh or a particle.
    m_OverlayProgram = Link(glsl::k_OverlayVertex, glsl::k_OverlayFragment, error);
    if (!m_OverlayProgram) return false;
    m_OverlayPlainProgram = Link(glsl::k_OverlayVertex, glsl::k_OverlayPlainFragment, error);
    if (!m_OverlayPlainProgram) return false;

    m_OverlayScreen = glGetUniformLocation(m_OverlayProgram, "uScreen");
    m_OverlayPlainScreen = glGetUniformLocation(m_OverlayPlainProgram, "uScreen");
    m_OverlayTexture = glGetUniformLocation(m_OverlayProgram, "uTexture");

    glGenBuffers(1, &m_InstanceBuffer);

    glGenVertexArrays(1, &m_ParticleVao);
    glGenBuffers(1, &m_ParticleBuffer);
    // A vertex array remembers, for each attribute, the buffer bound to GL_ARRAY_BUFFER when its
    // pointer was set. The buffer is therefore bound before the pointers, and drawing needs only
    // the array.
    glBindVertexArray(m_ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, color)));

    glGenVertexArrays(1, &m_OverlayVao);
    glGenBuffers(1, &m_OverlayVertices);
    glGenBuffers(1, &m_OverlayIndices);
    glBindVertexArray(m_OverlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_OverlayVertices);
    // Unlike GL_ARRAY_BUFFER, this binding is itself part of the vertex array, so binding the
    // array later brings the index buffer along.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_OverlayIndices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte from 0 to 255 reaches the shader as 0 to 1, so 255 becomes 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_WhiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_WhiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    m_Meshes.reserve(256);
    m_Textures.reserve(16);
    m_ParticleVertices.reserve(1024);
    // OpenGL keeps an error until it is asked for, so one question here covers the calls above.
    GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(status) + " while setting up the renderer";
        return false;
    }
    return true;
}

// The names belong to the context, so it is made current first. Deleting name 0 does nothing,
// which lets this run after an Initialise that stopped halfway. The framebuffer images and the
// underlay copy are destroyed after this body, with the same context still current.
GlRenderer::~GlRenderer() {
    MakeCurrent();
    for (auto& [id, buffers] : m_Meshes) {
        glDeleteVertexArrays(1, &buffers.vao);
        glDeleteBuffers(1, &buffers.vertices);
        glDeleteBuffers(1, &buffers.indices);
    }
    for (auto& [id, texture] : m_Textures) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &m_WhiteTexture);
    glDeleteBuffers(1, &m_InstanceBuffer);
    glDeleteVertexArrays(1, &m_ParticleVao);
    glDeleteBuffers(1, &m_ParticleBuffer);
    glDeleteVertexArrays(1, &m_OverlayVao);
    glDeleteBuffers(1, &m_OverlayVertices);
    glDeleteBuffers(1, &m_OverlayIndices);
    if (m_WorldProgram) glDeleteProgram(m_WorldProgram);
    if (m_ParticleProgram) glDeleteProgram(m_ParticleProgram);
    glDeleteProgram(m_OverlayProgram);
    glDeleteProgram(m_OverlayPlainProgram);
}

// Finds or makes the GPU copy of `mesh` and uploads it when its version has moved on. The
// reference stays valid while other meshes are added, but not once a sweep erases the entry. An
// upload changes the bound vertex array and array buffer, so the caller binds its own afterwards.
GlRenderer::MeshBuffers& GlRenderer::Buffers(const Mesh& mesh) {
    MeshBuffers& buffers = m_Meshes[mesh.Id()];
    if (buffers.vao && buffers.version == mesh.Version()) return buffers;
    if (!buffers.vao) {
        glGenVertexArrays(1, &buffers.vao);
        glGenBuffers(1, &buffers.vertices);
        glGenBuffers(1, &buffers.indices);
        // A mesh that no shared_ptr owns gives an empty weak pointer here, which counts as
        // expired: the next sweep would drop its buffers and a later draw upload them again.
        buffers.owner = mesh.weak_from_this();
        glBindVertexArray(buffers.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        // Attributes 3 to 6 take the four columns of the instance's matrix. The divisor of 1 moves
        // them on once per instance instead of once per vertex; their pointers are set for each
        // batch in DrawPass.
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            glVertexAttribDivisor(3 + column, 1);
        }
    } else {
        // The array has to be bound before the uploads: the index data below goes to whichever
        // index buffer the bound array holds, and with another array bound it would overwrite that
        // mesh's indices.
        glBindVertexArray(buffers.vao);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)), mesh.Vertices().data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
                 GL_STATIC_DRAW);
    buffers.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    buffers.version = mesh.Version();
    return buffers;
}

// Finds or makes the GPU copy of `texture`, with a white pixel standing in for none. A new copy
// gets storage for the full size once; later versions are written into that storage. An upload
// binds to the active texture unit, which DrawOverlay has set to 0 before calling.
GLuint GlRenderer::TextureFor(const Texture* texture) {
    if (!texture) return m_WhiteTexture;
    TextureObject& object = m_Textures[texture->Id()];
    if (object.id && object.version == texture->Version()) return object.id;
    bool fresh = !object.id;
    if (fresh) {
        glGenTextures(1, &object.id);
        object.owner = texture->weak_from_this();
    }
    glBindTexture(GL_TEXTURE_2D, object.id);
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Only the part in use: what lies beyond it is never sampled.
    if (texture->UsedWidth() > 0 && texture->UsedHeight() > 0) {
        // The used part is narrower than the rows in memory, so OpenGL is told how far apart they
        // are. With a 1024-pixel wide texture of which 256 are used, it reads 256 pixels and then
        // skips 768 to reach the next row.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, texture->Width());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->UsedWidth(), texture->UsedHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture->Pixels().data());
        // The row length is state of the context, so it goes back to 0 (rows as wide as the
        // upload) for other uploads.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    object.version = texture->Version();
    return object.id;
}

// Draws one frame into `target`. The order matters: the matrices are streamed before any pass, the
// cameras under the UI come before the overlay, and each camera over the UI follows the batches
// that lie beneath it.
void GlRenderer::Draw(const RenderFrame& frame, RenderTarget target) {
    MakeCurrent();
    // A frame may come with no size, as from a minimised window; one pixel keeps the image and the
    // divisions by the size valid.
    int width = std::max(frame.width, 1);
    int height = std::max(frame.height, 1);
    if (target == RenderTarget::Offscreen) {
        if (!m_Capture.Bind(width, height)) return;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    // An empty damage means the whole target. Otherwise it is cut to the target: in 1280x720, a
    // damage at (1200, 700) of 200x100 becomes 80x20 at the same corner.
    m_Damage = IntersectionOf(!IsEmpty(frame.damage) ? frame.damage : glm::ivec4(0, 0, width, height),
                            {0, 0, width, height});
    m_SceneClip = IsEmpty(frame.sceneClip) ? glm::ivec4(0, 0, width, height) : frame.sceneClip;
    glEnable(GL_SCISSOR_TEST);
    glScissor(m_Damage.x, m_Damage.y, m_Damage.z, m_Damage.w);
    // Clears obey the write masks, so a mask left off would make them do nothing.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_OverUi.clear();
    for (const CameraPass& pass : frame.passes) {
        if (pass.overUi) m_OverUi.push_back(&pass);
    }
    // Stable, so cameras with the same sort order keep the order they have in the frame.
    std::stable_sort(m_OverUi.begin(), m_OverUi.end(), [](const CameraPass* a, const CameraPass* b) { return a->uiSortOrder < b->uiSortOrder; });
    const GLuint framebuffer = target == RenderTarget::Offscreen ? m_Capture.Framebuffer() : 0;
    const CameraPass* lowest = m_OverUi.empty() ? nullptr : m_OverUi.front();
    // All that is drawn again lies in the lowest camera's picture, and what the UI left there is kept.
    const bool restore = frame.underUiKept && lowest && lowest->clearMode != ClearMode::Nothing &&
                         Contains(lowest->viewport, m_Damage) && m_Underlay.Holds(framebuffer, lowest->viewport);

    // The passes read their matrices from this buffer, so it is filled once for all of them before
    // the first is drawn.
    Stream(GL_ARRAY_BUFFER, m_InstanceBuffer, m_InstanceCapacity, frame.instances.data(),
           frame.instances.size() * sizeof(glm::mat4));
    // When the kept copy will be restored, the scene beneath it need not be drawn. When the
    // smaller image can't be used, DrawSceneSmaller returns false and the scene is drawn at full
    // size instead.
    if (!restore && !(frame.sceneScale < 1.0f && DrawSceneSmaller(frame, framebuffer, width, height))) DrawScene(frame);
    // The UI, with the cameras over it drawn between its layers, lowest order first.
    if (!frame.overlay.Batches().empty()) {
        // Bound first because streaming the indices binds their buffer into the current vertex
        // array; a mesh's array left bound would lose its own.
        glBindVertexArray(m_OverlayVao);
        Stream(GL_ARRAY_BUFFER, m_OverlayVertices, m_OverlayVertexCapacity, frame.overlay.Vertices().data(),
               frame.overlay.Vertices().size() * sizeof(OverlayVertex));
        Stream(GL_ELEMENT_ARRAY_BUFFER, m_OverlayIndices, m_OverlayIndexCapacity, frame.overlay.Indices().data(),
               frame.overlay.Indices().size() * sizeof(uint32_t));
    }
    size_t drawn = 0;
    for (const CameraPass* pass : m_OverUi) {
        // Batches up to this count lie under the camera. If two cameras get 3 and 7 of 10 batches,
        // the order is batches 0 to 2, the first camera, 3 to 6, the second camera, then 7 to 9.
        size_t through = frame.overlay.BatchesThrough(pass->uiSortOrder);
        if (pass == lowest && restore) {
            m_Underlay.Restore();
        } else {
            DrawOverlay(frame, drawn, std::max(drawn, through));
            // The copy is taken between the UI and the camera, the one moment when the target
            // shows what lies under the camera without its picture.
            if (pass == lowest) KeepUnderlay(framebuffer, pass->viewport);
        }
        // Moves on after a restore too, since the copy already holds those batches. The maximum
        // keeps the count from going back, which would draw batches twice.
        drawn = std::max(drawn, through);
        if (DrawPass(frame, *pass)) DrawParticles(frame, *pass);
    }
    DrawOverlay(frame, drawn, frame.overlay.Batches().size());
    glViewport(0, 0, width, height);
    // Left on, the scissor would also cut clears and blits made by whoever uses the context next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (target == RenderTarget::Offscreen) m_HasCapture = true;
    // The sweeps run after the last draw, when no reference from Buffers is in use and the context
    // is still current.
    if (++m_FrameCount % k_SweepInterval == 0) Sweep();
    else SweepTextures();  // few, and large: a grown atlas lets its old picture go at once
}

void GlRenderer::WaitUntilDrawn() {
    MakeCurrent();
#ifdef __EMSCRIPTEN__
    // WebGL waits on no fence; its finish returns once the browser's GPU process has drawn the frame.
    glFinish();
#else
    // The fence is signalled once the commands issued before it are done; without one there is
    // nothing to wait on.
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!done) return;
    constexpr GLuint64 k_OneSecond = 1000000000;
    // The flush makes sure the fence itself reaches the graphics card, as waiting on one still
    // queued might not end. The wait gives up after a second, so a stuck driver can't hold the
    // program for good.
    glClientWaitSync(done, GL_SYNC_FLUSH_COMMANDS_BIT, k_OneSecond);
    glDeleteSync(done);
#endif
}

void GlRenderer::DrawScene(const RenderFrame& frame) {
    // Without a camera the screen is black, not whatever the last frame left (a cover paints it all).
    if (!frame.covered && (frame.passes.empty() || frame.passes.front().clearMode != ClearMode::Color)) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.passes) {
        // DrawPass returns false when the camera's part lies outside the damage; its particles
        // would be outside as well.
        if (pass.overUi || !DrawPass(frame, pass)) continue;
        DrawParticles(frame, pass);
    }
}

// Draws with the same DrawPass as the full-size path, by swapping in rectangles and viewports
// measured in the smaller image's pixels.
bool GlRenderer::DrawSceneSmaller(const RenderFrame& frame, GLuint framebuffer, int width, int height) {
    if (std::none_of(frame.passes.begin(), frame.passes.end(), [](const CameraPass& pass) { return !pass.overUi; })) return false;
    // 1280x720 at a scale of 0.75 becomes 960x540. A tiny scale still leaves one pixel each way.
    glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(width, height) * frame.sceneScale)), glm::ivec2(1));
    // Taken from the rounded size, not from `sceneScale`: 1366 pixels at 0.7 give 956, so the true
    // factor is just under 0.7, and a full-width viewport ends exactly at the image's edge.
    glm::vec2 scale = glm::vec2(size) / glm::vec2(width, height);
    if (!m_Scene.Bind(size.x, size.y)) {
        // The failed Bind left its own framebuffer bound, and the caller goes on to draw the scene
        // into the target.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return false;
    }
    // The whole of the smaller picture is drawn, whatever changed: it is stretched over the screen's
    // part that is drawn again.
    glm::ivec4 damage = m_Damage;
    glm::ivec4 clip = m_SceneClip;
    // Scissor cuts against these two members, which are in screen pixels; they stand for the whole
    // small image until its passes are drawn and are put back before the blit.
    m_Damage = m_SceneClip = {0, 0, size.x, size.y};
    glScissor(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraPass& pass : frame.passes) {
        if (pass.overUi) continue;
        CameraPass smaller = pass;
        // The edges are rounded, not the width, so that neighbouring views still meet. At 0.75,
        // views of 0 to 333 and 333 to 667 become 0 to 250 and 250 to 500.
        glm::vec2 low = glm::round(glm::vec2(pass.viewport.x, pass.viewport.y) * scale);
        glm::vec2 high = glm::round(glm::vec2(pass.viewport.x + pass.viewport.z, pass.viewport.y + pass.viewport.w) * scale);
        smaller.viewport = glm::ivec4(low, glm::max(high - low, glm::vec2(1.0f)));
        if (DrawPass(frame, smaller)) DrawParticles(frame, smaller);
    }
    m_Damage = damage;
    m_SceneClip = clip;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Scene.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glScissor(m_Damage.x, m_Damage.y, m_Damage.z, m_Damage.w);  // a blit writes inside the scissor only
    // Only colour is copied, as OpenGL allows linear filtering for nothing else in a blit; the
    // target's depth buffer gets nothing from the scene.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Binds the target for both reading and drawing again, undoing the split made for the blit.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return true;
}

void GlRenderer::KeepUnderlay(GLuint framebuffer, const glm::ivec4& viewport) {
    // A full copy needs the whole viewport repainted this frame. Where only part of it was, the
    // rest of the target may still show the camera's own picture from an earlier frame, and the
    // copy would take that for UI.
    if (Contains(m_Damage, viewport)) m_Underlay.Keep(framebuffer, viewport);
    else if (!IsEmpty(IntersectionOf(m_Damage, viewport))) m_Underlay.Forget();
    // else the copy still holds what the UI shows there
}

// On false the previous scissor stays set, so the caller must skip the drawing and not merely
// ignore the result.
bool GlRenderer::Scissor(const glm::ivec4& rect) {
    glm::ivec4 cut = IntersectionOf(rect, m_Damage);
    if (IsEmpty(cut)) return false;
    glScissor(cut.x, cut.y, cut.z, cut.w);
    return true;
}

// Tries to link at most once for each `program` and `failed` pair; after a failure each later call
// returns false at once, so a frame loop neither compiles again nor fills the log.
bool GlRenderer::LinkLater(GLuint& program, const char* vertex, const char* fragment, bool& failed) {
    if (program || failed) return program != 0;
    std::string error;
    program = Link(vertex, fragment, error);
    if (!program) {
        failed = true;  // once: the same sources fail the same way
        Log::Error("The world can't be drawn: {}", error);
    }
    return program != 0;
}

bool GlRenderer::WorldProgram() {
    if (m_WorldProgram) return true;
    if (!LinkLater(m_WorldProgram, glsl::k_WorldVertex, glsl::k_WorldFragment, m_WorldFailed)) return false;
    auto world = [&](const char* name) { return glGetUniformLocation(m_WorldProgram, name); };
    // Listed in the order of the fields of WorldUniforms. A uniform the linker dropped gets
    // location -1, and setting it is then silently ignored.
    m_World = {world("uWorldToCamera"), world("uProjection"), world("uCurve"),      world("uColor"),
               world("uLit"),           world("uLightDirection"), world("uLightColor"), world("uAmbient"),
               world("uFog"),           world("uFogColor"),   world("uFogRange"),   world("uBlink")};
    return true;
}

bool GlRenderer::ParticleProgram() {
    if (m_ParticleProgram) return true;
    if (!LinkLater(m_ParticleProgram, glsl::k_ParticleVertex, glsl::k_ParticleFragment, m_ParticleFailed)) return false;
    auto particle = [&](const char* name) { return glGetUniformLocation(m_ParticleProgram, name); };
    m_Particle = {particle("uWorldToCamera"), particle("uProjection"), particle("uCurve"),
                  particle("uFog"),           particle("uFogColor"),   particle("uFogRange")};
    return true;
}

// Clears the camera's part of the target as its mode asks and draws its mesh batches. A return of
// true means the pass is in the damage, even if it had no batches or its program failed, so that
// its particles still get drawn.
bool GlRenderer::DrawPass(const RenderFrame& frame, const CameraPass& pass) {
    // The clear too stays inside the camera's part of the screen, and of that inside what is drawn
    // again. It leaves out no band the UI hides: a clear of the whole target is a fast fill, one cut
    // short is drawn like any quad (a software rasteriser's whole screen again).
    if (!Scissor(pass.viewport)) return false;
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    if (pass.clearMode == ClearMode::Color) {
        glClearColor(pass.clearColor.x, pass.clearColor.y, pass.clearColor.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clearMode == ClearMode::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // What it draws, only where it is seen.
    if (!pass.overUi && !Scissor(IntersectionOf(pass.viewport, m_SceneClip))) return true;
    // The state is set afresh for each pass, because the overlay and the particles drawn before it
    // turn depth testing or culling off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (pass.batchCount == 0 || !WorldProgram()) return true;

    const RenderSettings& settings = frame.settings;
    glUseProgram(m_WorldProgram);
    glUniformMatrix4fv(m_World.worldToCamera, 1, GL_FALSE, glm::value_ptr(pass.worldToCamera));
    glUniformMatrix4fv(m_World.projection, 1, GL_FALSE, glm::value_ptr(pass.projection));
    // Normalising a zero vector would divide by zero and give NaN colours, so without a direction
    // the light points straight down.
    glm::vec3 light = glm::length(settings.lightDirection) > 0.0f ? glm::normalize(settings.lightDirection) : glm::vec3(0, -1, 0);
    glUniform3fv(m_World.lightDirection, 1, glm::value_ptr(light));
    glUniform3fv(m_World.lightColor, 1, glm::value_ptr(settings.lightColor));
    glUniform3fv(m_World.ambient, 1, glm::value_ptr(settings.ambientLight));
    glUniform3fv(m_World.fogColor, 1, glm::value_ptr(glm::vec3(settings.fogColor)));
    glUniform2f(m_World.fogRange, settings.fogStart, settings.fogEnd);

    // These mirror the OpenGL state set above, so a batch changes state only where it differs from
    // the one before. Code added to the loop that touches the same state has to keep them in step.
    bool blending = false;
    bool mirrored = false;
    bool background = false;
    for (uint32_t i = 0; i < pass.batchCount; ++i) {
        const DrawBatch& batch = frame.batches[pass.firstBatch + i];
        const Material& material = *batch.material;
        if (batch.mirrored != mirrored) {
            mirrored = batch.mirrored;
            // A mirroring matrix turns the triangles' winding around; without the switch, culling
            // would remove the front faces and show the back ones.
            glFrontFace(mirrored ? GL_CW : GL_CCW);
        }
        if (material.background != background) {
            // The sky first, over nothing: it needs no depth test, and writes none, so that what is
            // drawn after it covers it.
            background = material.background;
            if (background) {
                glDisable(GL_DEPTH_TEST);
                glDepthMask(GL_FALSE);
            } else {
                glEnable(GL_DEPTH_TEST);
                // The mask depends on the new material: when both the background and this one are
                // transparent, the blending check below sees no change and would leave the mask as
                // it is.
                glDepthMask(material.transparent ? GL_FALSE : GL_TRUE);
            }
        }
        if (material.transparent != blending) {
            blending = material.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // Transparent surfaces are tested against the depth but don't write it, so one
                // drawn earlier can't hide another drawn later.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        glUniform4fv(m_World.color, 1, glm::value_ptr(material.color));
        glUniform1i(m_World.lit, material.lit ? 1 : 0);
        glUniform1i(m_World.fog, material.fogged && settings.fog ? 1 : 0);
        glUniform1f(m_World.curve, material.curved ? frame.bend : 0.0f);
        glUniform1f(m_World.blink, material.blinks ? frame.brighten : 0.0f);

        MeshBuffers& buffers = Buffers(*batch.mesh);
        glBindVertexArray(buffers.vao);
        // Buffers may have left the mesh's vertex buffer bound, and the pointers below take
        // whatever buffer is bound now.
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
        // OpenGL 3.3 and ES 3.0 have no draw call that starts at a given instance, so the
        // attribute pointers are moved instead. A matrix takes 64 bytes: for first instance 10 the
        // columns start at bytes 640, 656, 672 and 688.
        size_t offset = static_cast<size_t>(batch.firstInstance) * sizeof(glm::mat4);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<void*>(offset + column * sizeof(glm::vec4)));
        }
        glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
    }
    // Back to the usual state, since the last batch may have been mirrored, transparent or
    // background.
    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return true;
}

// Expands the pass's particles into triangles on the CPU and draws them in one call, after the
// meshes whose depth can hide them.
void GlRenderer::DrawParticles(const RenderFrame& frame, const CameraPass& pass) {
    if (pass.particleBatchCount == 0 || !ParticleProgram()) return;
    // Camera-facing squares, expanded here: particles change every frame anyway.
    m_ParticleVertices.clear();
    for (uint32_t b = 0; b < pass.particleBatchCount; ++b) {
        const ParticleBatch& batch = frame.particleBatches[pass.firstParticleBatch + b];
        for (uint32_t i = 0; i < batch.particleCount; ++i) {
            const Particle& particle = frame.particles[batch.firstParticle + i];
            glm::vec3 right = pass.right * (particle.size * 0.5f);
            glm::vec3 up = pass.up * (particle.size * 0.5f);
            // The material's colour is multiplied in here, so batches of different materials need
            // no uniform of their own and can share the single draw.
            glm::vec4 color = particle.color * batch.material->color;
            // With size 2 the half extents are 1, so around the particle's position the corners
            // lie at (-1, -1), (1, -1), (1, 1) and (-1, 1) along the camera's right and up axes.
            glm::vec3 corners[4] = {particle.position - right - up, particle.position + right - up,
                                    particle.position + right + up, particle.position - right + up};
            // Two triangles sharing the diagonal from corner 0 to corner 2, making six vertices
            // for each particle.
            for (int corner : {0, 1, 2, 0, 2, 3}) m_ParticleVertices.push_back({corners[corner], color});
        }
    }
    Stream(GL_ARRAY_BUFFER, m_ParticleBuffer, m_ParticleCapacity, m_ParticleVertices.data(),
           m_ParticleVertices.size() * sizeof(ParticleVertex));
    const RenderSettings& settings = frame.settings;
    glUseProgram(m_ParticleProgram);
    glUniformMatrix4fv(m_Particle.worldToCamera, 1, GL_FALSE, glm::value_ptr(pass.worldToCamera));
    glUniformMatrix4fv(m_Particle.projection, 1, GL_FALSE, glm::value_ptr(pass.projection));
    glUniform1f(m_Particle.curve, frame.bend);
    glUniform1i(m_Particle.fog, settings.fog ? 1 : 0);
    glUniform3fv(m_Particle.fogColor, 1, glm::value_ptr(glm::vec3(settings.fogColor)));
    glUniform2f(m_Particle.fogRange, settings.fogStart, settings.fogEnd);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are hidden by solid things in front but write no depth, so overlapping ones blend
    // instead of cutting squares out of each other.
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_ParticleVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_ParticleVertices.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws nothing for an empty range. The vertices and indices must have been streamed already,
// which Draw does once before its first call.
void GlRenderer::DrawOverlay(const RenderFrame& frame, size_t first, size_t end) {
    const OverlayList& overlay = frame.overlay;
    if (first >= end) return;
    // A camera drawn between two layers leaves its own viewport and scissor behind, so both are
    // set again for the whole target and the damage.
    glViewport(0, 0, std::max(frame.width, 1), std::max(frame.height, 1));
    glScissor(m_Damage.x, m_Damage.y, m_Damage.z, m_Damage.w);
    glBindVertexArray(m_OverlayVao);
    glm::vec2 screen(static_cast<float>(std::max(frame.width, 1)), static_cast<float>(std::max(frame.height, 1)));
    // Uniform values belong to a program, so both get the screen size before the loop switches
    // between them. The textured one is bound last, which matches `plain` starting as false.
    glUseProgram(m_OverlayPlainProgram);
    glUniform2f(m_OverlayPlainScreen, screen.x, screen.y);
    glUseProgram(m_OverlayProgram);
    glUniform2f(m_OverlayScreen, screen.x, screen.y);
    glUniform1i(m_OverlayTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended apart from colour so that an opaque target stays opaque: a source alpha of
    // 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour's factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool plain = false;
    for (size_t i = first; i < end; ++i) {
        const OverlayBatch& batch = overlay.Batches()[i];
        // Indices before `overlayStart` are left out, even within a batch. For a batch of 30
        // indices from 60 and a start of 72, the 18 from 72 on are drawn, at byte offset 288; a
        // batch that ends by the start is skipped.
        uint32_t start = std::max(batch.firstIndex, frame.overlayStart);
        if (start >= batch.firstIndex + batch.indexCount) continue;
        if ((batch.texture == nullptr) != plain) {
            plain = batch.texture == nullptr;
            glUseProgram(plain ? m_OverlayPlainProgram : m_OverlayProgram);
        }
        if (!plain) glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.firstIndex + batch.indexCount - start), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(start) * sizeof(uint32_t)));
    }
    glDisable(GL_BLEND);
}

// Reads back the image last drawn offscreen and returns false before there has been one. `out`
// takes that image's size.
bool GlRenderer::ReadPixels(Bitmap& out) {
    if (!m_HasCapture) return false;
    MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, m_Capture.Framebuffer());
    const int width = m_Capture.Width();
    const int height = m_Capture.Height();
    out.Resize(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t>& rows = m_ReadBack;
    rows.resize(out.pixels.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // The graphics card gives rows from the bottom up; images store them from the top down. The
    // picture is opaque whatever blending left in the alpha channel.
    size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Row 0 of a 720-row picture comes from row 719 of what was read, and row 719 from row 0.
        std::memcpy(&out.pixels[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(height - 1 - y) * stride], stride);
    }
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    // Leaves framebuffer 0 bound, so that later drawing doesn't land in the capture image by
    // accident.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Needs the context current, as the deletions would otherwise miss or hit another context's names.
// The mesh sweep is spaced out because it walks the whole map.
void GlRenderer::Sweep() {
    for (auto it = m_Meshes.begin(); it != m_Meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertices);
            glDeleteBuffers(1, &it->second.indices);
            // Erasing returns the next entry, so the iterator moves on only in the other branch.
            it = m_Meshes.erase(it);
        } else {
            ++it;
        }
    }
    SweepTextures();
}

void GlRenderer::SweepTextures() {
    for (auto it = m_Textures.begin(); it != m_Textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = m_Textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

// The window's context has to be current on this thread already, because Initialise compiles
// shaders and makes buffers at once. The null second argument is what makes this the window
// renderer.
std::unique_ptr<RenderBackend> CreateGlWindowBackend(std::function<void()> present, std::string& error) {
    auto renderer = std::make_unique<GlRenderer>(std::move(present), nullptr);
    if (!renderer->Initialise(error)) return nullptr;
    return renderer;
}

std::unique_ptr<RenderBackend> CreateGlOffscreenBackend(std::string& error) {
    // The renderer keeps this plain pointer for its whole life, its destructor included, and makes
    // the context current through it.
    OffscreenContext* context = OffscreenContext::Shared(error);
    if (!context) return nullptr;
    auto renderer = std::make_unique<GlRenderer>(nullptr, context);
    if (!renderer->Initialise(error)) return nullptr;
    return renderer;
}

} // namespace platform
