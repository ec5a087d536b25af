// Glyphs are white with soft alpha edges: they take the colour red, green,
// blue (1 to 3) and their coverage times the alpha (4).
VARYING vec2 texCoord;
uniform sampler2D textureSampler;

void main() {
    vec4 glyph = TEXTURE(textureSampler, SPRITE(texCoord));
    fragColor = vec4(vec3(shaderVariable1, shaderVariable2, shaderVariable3) * glyph.rgb, glyph.a * shaderVariable4);
}
