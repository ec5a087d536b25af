/*
 * Makes the GL context for the window. It tries OpenGL 3.0 core unless the caller asks for ES
 * first, and falls back to ES 2.0. renderState.esContext records which kind was attempted last. An
 * ES context without vertex array objects is rejected and deleted.
 */
#include "render/gl_context.h"

#include <epoxy/gl.h>

#include <cstdio>

#include "render/render_state.h"

namespace {

SDL_GLContext tryContext(SDL_Window* window, GlApi api) {
    bool es = api == GlApi::Es20;
    // SDL applies these attributes to the next context creation, so they must be set right before
    // the create call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? 2 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return SDL_GL_CreateContext(window);
}

}  // namespace

SDL_GLContext createGlContext(SDL_Window* window, GlApi first) {
    // Asking for Es20 first skips the core attempt entirely.
    SDL_GLContext context = first == GlApi::Core30 ? tryContext(window, GlApi::Core30) : nullptr;
    // The flag is reset before any fallback, so it ends true exactly when the ES path was tried.
    renderState.esContext = false;
    if (!context) {
        renderState.esContext = true;
        context = tryContext(window, GlApi::Es20);
    }
    if (!context) {
        std::printf("Error initializing GL context:\n%s\n", SDL_GetError());
        return nullptr;
    }
    if (renderState.esContext && !epoxy_has_gl_extension("GL_OES_vertex_array_object")) {
        std::printf("Vertex arrays aren't supported! That's a fatal error.\n");
        // The context is deleted before returning null, which leaves the caller nothing to
        // release.
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // glGetString may return null, and that case prints the unknown-version line instead.
    const GLubyte* version = glGetString(GL_VERSION);
    if (version) {
        std::printf("OpenGL version: %s\n", reinterpret_cast<const char*>(version));
    } else {
        std::printf("OpenGL version unknown.\n");
    }
    return context;
}
