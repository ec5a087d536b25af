// The sprite's shape filled flat in red, green, blue, alpha (1 to 4).
VARYING vec2 texCoord;
uniform sampler2D textureSampler;

void main() {
    float shape = TEXTURE(textureSampler, SPRITE(texCoord)).a;
    fragColor = vec4(shaderVariable1, shaderVariable2, shaderVariable3, shaderVariable4 * shape);
}
