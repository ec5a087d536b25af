// The texture times the multipliers red, green, blue, alpha (1 to 4).
VARYING vec2 texCoord;
uniform sampler2D textureSampler;

void main() {
    vec4 tint = vec4(shaderVariable1, shaderVariable2, shaderVariable3, shaderVariable4);
    fragColor = TEXTURE(textureSampler, SPRITE(texCoord)) * tint;
}
