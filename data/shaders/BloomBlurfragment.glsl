// One pass of the bloom blur: seven taps along the offset vector (1, 2), in
// texture units, reaching twice its length either way with binomial weights.
// The result carries alpha 3, so blending replaces (1) or averages (0.5).
VARYING vec2 texCoord;
uniform sampler2D textureSampler;

void main() {
    vec2 step = vec2(shaderVariable1, shaderVariable2) * (2.0 / 3.0);
    vec3 sum = TEXTURE(textureSampler, texCoord).rgb * 0.3125;
    sum += (TEXTURE(textureSampler, texCoord + step).rgb + TEXTURE(textureSampler, texCoord - step).rgb) * 0.234375;
    sum += (TEXTURE(textureSampler, texCoord + 2.0 * step).rgb + TEXTURE(textureSampler, texCoord - 2.0 * step).rgb) *
           0.09375;
    sum += (TEXTURE(textureSampler, texCoord + 3.0 * step).rgb + TEXTURE(textureSampler, texCoord - 3.0 * step).rgb) *
           0.015625;
    fragColor = vec4(sum, shaderVariable3);
}
