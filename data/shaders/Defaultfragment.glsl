// The texture as it is.
VARYING vec2 texCoord;
uniform sampler2D textureSampler;

void main() {
    fragColor = TEXTURE(textureSampler, SPRITE(texCoord));
}
