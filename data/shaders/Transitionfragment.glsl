// The screen dissolve: blue noise repeated (2, 3) times across the screen, one
// noise texel per virtual pixel; a pixel is covered once the progress (1)
// passes its noise value, so 0 shows the picture and 1 covers it completely.
VARYING vec2 texCoord;
uniform sampler2D textureSampler;

void main() {
    float noise = TEXTURE(textureSampler, fract(texCoord * vec2(shaderVariable2, shaderVariable3))).r;
    // Noise values 0..1 map into (0, 1), so progress 0 covers none and 1 all.
    float threshold = (noise * 255.0 + 0.5) / 256.0;
    fragColor = vec4(0.0, 0.0, 0.0, step(threshold, shaderVariable1));
}
