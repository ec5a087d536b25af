// A window onto a repeating image: offset (1, 2) plus position times scale
// (3, 4), wrapped into [0, 1), so a cell can show a quarter of its sprite.
VARYING vec2 texCoord;
uniform sampler2D textureSampler;

void main() {
    vec2 offset = vec2(shaderVariable1, shaderVariable2);
    vec2 scale = vec2(shaderVariable3, shaderVariable4);
    fragColor = TEXTURE(textureSampler, SPRITE(fract(offset + texCoord * scale)));
}
